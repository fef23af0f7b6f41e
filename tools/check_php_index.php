<?php
// php check_php_index.php ROOT FILE: the list tools/check_php_index checks the project index
// against, made with PHP's tokenizer and nothing of the index's own reader. On standard output:
//   "decl NAME FILE LINE" for every function ROOT's PHP files declare outside a class-like body
//   (the name in lower case, as PHP calls functions without regard to case);
//   "call NAME LINE" for every call in FILE of a function by its name (not a method, not a
//   closure in a variable), the name in lower case;
//   "internal NAME LINE" for the calls among those of PHP's own functions.
// Tab-separated.
[$self, $root, $file] = $argv + [null, null, null];
if ($root === null || $file === null) {
    fwrite(STDERR, "usage: php check_php_index.php ROOT FILE\n");
    exit(2);
}

// The tokens as PHP's parser sees them (a keyword used as a name is a name: "function readonly("),
// or as the plain scan gives them for a file that does not compile.
function significant(string $code): array
{
    try {
        $tokens = PhpToken::tokenize($code, TOKEN_PARSE);
    } catch (Throwable $e) {
        $tokens = PhpToken::tokenize($code);
    }
    $out = [];
    foreach ($tokens as $t) {
        if (!in_array($t->id, [T_WHITESPACE, T_COMMENT, T_DOC_COMMENT], true))
            $out[] = $t;
    }
    return $out;
}

$files = new RecursiveIteratorIterator(new RecursiveDirectoryIterator($root, FilesystemIterator::SKIP_DOTS));
foreach ($files as $path => $info) {
    $ext = strtolower(pathinfo($path, PATHINFO_EXTENSION));
    if (!in_array($ext, ['php', 'inc', 'phtml'], true) || !$info->isFile())
        continue;
    $tokens = significant(file_get_contents($path));
    // What each "{" opened: a class-like body or anything else.
    $braces = [];
    $classNext = false;
    foreach ($tokens as $i => $t) {
        $prev = $tokens[$i - 1] ?? null;
        if (in_array($t->id, [T_CLASS, T_INTERFACE, T_TRAIT, T_ENUM], true) && (!$prev || $prev->id !== T_DOUBLE_COLON))
            $classNext = true;
        elseif ($t->text === '{' || $t->id === T_CURLY_OPEN || $t->id === T_DOLLAR_OPEN_CURLY_BRACES) {
            $braces[] = $classNext;
            $classNext = false;
        } elseif ($t->text === '}')
            array_pop($braces);
        elseif ($t->id === T_FUNCTION && !in_array(true, $braces, true)) {
            $name = $tokens[$i + 1] ?? null;
            if ($name && $name->text === '&')
                $name = $tokens[$i + 2] ?? null;
            if ($name && $name->id === T_STRING)
                echo "decl\t", strtolower($name->text), "\t$path\t{$name->line}\n";
        }
    }
}

$tokens = significant(file_get_contents($file));
foreach ($tokens as $i => $t) {
    if ($t->id !== T_STRING && $t->id !== T_NAME_FULLY_QUALIFIED)
        continue;
    if (($tokens[$i + 1] ?? null)?->text !== '(')
        continue;
    $prev = $tokens[$i - 1] ?? null;
    if ($prev && in_array($prev->id, [T_OBJECT_OPERATOR, T_NULLSAFE_OBJECT_OPERATOR, T_DOUBLE_COLON, T_FUNCTION,
                                       T_NEW, T_CONST], true))
        continue;
    $name = strtolower(ltrim($t->text, '\\'));
    $kind = function_exists($name) && (new ReflectionFunction($name))->isInternal() ? 'internal' : 'call';
    echo "$kind\t$name\t{$t->line}\n";
}
