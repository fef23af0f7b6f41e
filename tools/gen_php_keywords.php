<?php
// Writes PHPkeywords.lng: every word the engine's own tokenizer reads as a keyword, one a line in
// lower case. Candidates are the reserved words PHP documents and the word of each tokenizer
// token name; a candidate is kept only when the tokenizer gives it a keyword token of its own
// rather than T_STRING, so words that are merely reserved names (self, true, int, ...) and
// words of other versions drop out. Run by tools/gen_php_keywords.
$candidates = [
    '__halt_compiler', 'abstract', 'and', 'array', 'as', 'break', 'callable', 'case', 'catch',
    'class', 'clone', 'const', 'continue', 'declare', 'default', 'die', 'do', 'echo', 'else',
    'elseif', 'empty', 'enddeclare', 'endfor', 'endforeach', 'endif', 'endswitch', 'endwhile',
    'enum', 'eval', 'exit', 'extends', 'final', 'finally', 'fn', 'for', 'foreach', 'function',
    'global', 'goto', 'if', 'implements', 'include', 'include_once', 'instanceof', 'insteadof',
    'interface', 'isset', 'list', 'match', 'namespace', 'new', 'or', 'print', 'private',
    'protected', 'public', 'readonly', 'require', 'require_once', 'return', 'static', 'switch',
    'throw', 'trait', 'try', 'unset', 'use', 'var', 'while', 'xor', 'yield', 'from',
    '__class__', '__dir__', '__file__', '__function__', '__line__', '__method__',
    '__namespace__', '__trait__',
    'self', 'parent', 'true', 'false', 'null', 'int', 'float', 'bool', 'string', 'void',
    'iterable', 'object', 'mixed', 'never', 'resource', 'numeric',
];
if (!extension_loaded('tokenizer')) {
    fwrite(STDERR, "The tokenizer extension is not loaded.\n");
    exit(1);
}
foreach (array_keys(get_defined_constants(true)['tokenizer']) as $name) {
    if (strncmp($name, 'T_', 2) !== 0)
        continue;
    $word = strtolower(substr($name, 2));
    $candidates[] = $word;
    $candidates[] = substr(strrchr('_' . $word, '_'), 1);   // T_LOGICAL_AND: "and"
}

$keywords = [];
foreach (array_unique($candidates) as $word) {
    if (!preg_match('/^[a-z_][a-z0-9_]*$/', $word))
        continue;
    // Followed by a name, as a declaration would be: "enum" is a keyword only there.
    $tokens = PhpToken::tokenize("<?php $word Name;");
    $token = $tokens[1];
    if ($token->id !== T_STRING && strtolower($token->text) === $word)
        $keywords[] = $word;
}
sort($keywords, SORT_STRING);
echo implode("\n", $keywords), "\n";
