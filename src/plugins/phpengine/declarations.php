<?php
// The declarations of PHP code, read from PHP's own tokens (PhpToken::tokenize). Compiled into
// veltrano-php (the "declarations" mode); runs as well under the command-line PHP for a check.
//
// One declaration is an array with short keys, those left empty omitted:
//   k kind (namespace, class, interface, trait, enum, function, method, property, constant,
//   "class constant", case, import)
//   n name (a property without its "$"), c container (the namespace, or the qualified class of a
//   member), l line (1-based), o column (0-based, in bytes), e last line of its body, s signature,
//   d doc comment, m modifiers, x extends, i implements, t traits (qualified names).

function veltrano_column(string $code, int $pos): int
{
    if ($pos === 0)
        return 0;
    $nl = strrpos($code, "\n", $pos - strlen($code) - 1);
    return $nl === false ? $pos : $pos - $nl - 1;
}

// The text of tokens [from, to), whitespace and comments as one space, none inside brackets.
function veltrano_text(array $toks, int $from, int $to, int $limit = 240): string
{
    $out = '';
    $space = false;
    for ($i = $from; $i < $to; $i++) {
        $t = $toks[$i];
        if ($t->id === T_WHITESPACE || $t->id === T_COMMENT || $t->id === T_DOC_COMMENT) {
            $space = $out !== '';
            continue;
        }
        $text = $t->text;
        if ($space && $text !== ')' && $text !== ']' && $text !== ',' && substr($out, -1) !== '('
            && substr($out, -1) !== '[')
            $out .= ' ';
        $space = false;
        $out .= $text;
        if (strlen($out) > $limit)
            return substr($out, 0, $limit) . '...';
    }
    return $out;
}

function veltrano_declarations(string $code): array
{
    try {
        $toks = PhpToken::tokenize($code, TOKEN_PARSE);
    } catch (Throwable $e) {
        // Text with a syntax error (a document being typed): the plain scan still names things.
        $toks = PhpToken::tokenize($code);
    }
    $n = count($toks);
    // The significant tokens' positions, so that looking around skips whitespace and comments.
    $sig = [];
    foreach ($toks as $i => $t) {
        if ($t->id !== T_WHITESPACE && $t->id !== T_COMMENT)
            $sig[] = $i;
    }
    $m = count($sig);
    $out = [];
    $ns = '';
    $nsDecl = -1;
    $uses = [];
    $stack = [];        // [type, declaration index]; type class, anon, fn, ns or block
    $pending = null;    // what the next "{" opens
    $doc = '';
    $stmt = -1;         // the first significant token of the current statement
    $resolve = function (string $name) use (&$ns, &$uses): string {
        if ($name[0] === '\\')
            return substr($name, 1);
        if (strncasecmp($name, 'namespace\\', 10) === 0)
            return ($ns === '' ? '' : $ns . '\\') . substr($name, 10);
        $cut = strpos($name, '\\');
        $first = strtolower($cut === false ? $name : substr($name, 0, $cut));
        if (isset($uses[$first]))
            return $uses[$first] . ($cut === false ? '' : substr($name, $cut));
        return $ns === '' ? $name : $ns . '\\' . $name;
    };
    $add = function (string $kind, string $name, string $container, PhpToken $at, array $extra = [])
        use (&$out, &$doc, $code): int {
        $d = ['k' => $kind, 'n' => $name, 'l' => $at->line, 'o' => veltrano_column($code, $at->pos)];
        if ($container !== '')
            $d['c'] = $container;
        if ($doc !== '')
            $d['d'] = $doc;
        $doc = '';
        $out[] = $d + $extra;
        return count($out) - 1;
    };
    $top = function () use (&$stack) {
        return $stack ? $stack[count($stack) - 1] : ['', -1];
    };
    $isName = function (PhpToken $t): bool {
        return $t->id === T_STRING || $t->id === T_NAME_QUALIFIED || $t->id === T_NAME_FULLY_QUALIFIED
            || $t->id === T_NAME_RELATIVE;
    };
    // The modifiers among the significant tokens [from, to).
    $modifiers = function (int $from, int $to) use ($toks, $sig): string {
        $mods = [];
        for ($j = max($from, 0); $j < $to; $j++) {
            $id = $toks[$sig[$j]]->id;
            if ($id === T_PUBLIC || $id === T_PROTECTED || $id === T_PRIVATE || $id === T_STATIC
                || $id === T_ABSTRACT || $id === T_FINAL || $id === T_READONLY || $id === T_VAR)
                $mods[] = strtolower($toks[$sig[$j]]->text);
        }
        return implode(' ', $mods);
    };
    $containerOf = function (int $decl) use (&$out): string {
        $cls = $out[$decl];
        return ($cls['c'] ?? '') === '' ? $cls['n'] : $cls['c'] . '\\' . $cls['n'];
    };

    for ($s = 0; $s < $m; $s++) {
        $i = $sig[$s];
        $t = $toks[$i];
        $id = $t->id;
        if ($id === T_DOC_COMMENT) {
            $doc = $t->text;
            continue;
        }
        if ($id === T_OPEN_TAG || $id === T_OPEN_TAG_WITH_ECHO || $id === T_CLOSE_TAG || $id === T_INLINE_HTML) {
            $stmt = -1;
            continue;
        }
        if ($stmt < 0)
            $stmt = $s;
        $text = $t->text;
        if ($text === '{' || $id === T_CURLY_OPEN || $id === T_DOLLAR_OPEN_CURLY_BRACES) {
            $stack[] = $pending ?? ['block', -1];
            $pending = null;
            $doc = '';
            $stmt = -1;
            continue;
        }
        if ($text === '}') {
            $closed = array_pop($stack);
            if ($closed && $closed[1] >= 0)
                $out[$closed[1]]['e'] = $t->line;
            if ($closed && $closed[0] === 'ns') {
                $ns = '';
                $uses = [];
            }
            $doc = '';
            $stmt = -1;
            continue;
        }
        if ($text === ';') {
            if ($pending && $pending[1] >= 0)
                $out[$pending[1]]['e'] = $t->line;
            $pending = null;
            $doc = '';
            $stmt = -1;
            continue;
        }
        $prev = $s > 0 ? $toks[$sig[$s - 1]] : null;
        $prevId = $prev ? $prev->id : 0;
        [$where, $whereDecl] = $top();

        if ($id === T_NAMESPACE && $s + 1 < $m) {
            $next = $toks[$sig[$s + 1]];
            if ($next->text !== '{' && !$isName($next))
                continue;
            if ($nsDecl >= 0 && !isset($out[$nsDecl]['e']))
                $out[$nsDecl]['e'] = max($out[$nsDecl]['l'], $t->line - 1);
            $ns = $next->text === '{' ? '' : $next->text;
            $uses = [];
            $nsDecl = -1;
            if ($ns !== '')
                $nsDecl = $add('namespace', $ns, '', $next);
            $pending = ['ns', -1];
            if ($ns !== '') {
                $s++;
                if ($s + 1 < $m && $toks[$sig[$s + 1]]->text === '{')
                    $pending = ['ns', $nsDecl];
            }
            continue;
        }
        if ($id === T_USE) {
            if ($prev && $prev->text === ')')
                continue;    // a closure's variables
            if ($where === 'class') {
                $j = $s + 1;
                for (; $j < $m && $toks[$sig[$j]]->text !== ';' && $toks[$sig[$j]]->text !== '{'; $j++) {
                    if ($isName($toks[$sig[$j]]))
                        $out[$whereDecl]['t'][] = $resolve($toks[$sig[$j]]->text);
                }
                $s = $j - 1;
                continue;
            }
            if ($where !== '' && $where !== 'ns')
                continue;
            // Imports: use A\B [as C], ...; use A\{B, C as D}; use function/const ...; each
            // one a declaration of its own ("import": the alias, the name imported as its
            // signature, "function" or "const" as its modifiers).
            $statementKind = '';
            $itemKind = '';
            $prefix = '';
            $j = $s + 1;
            for (; $j < $m; $j++) {
                $u = $toks[$sig[$j]];
                if ($u->text === ';')
                    break;
                if ($u->id === T_FUNCTION || $u->id === T_CONST) {
                    $itemKind = $u->id === T_FUNCTION ? 'function' : 'const';
                    if ($prefix === '')
                        $statementKind = $itemKind;
                } elseif ($isName($u)) {
                    $full = $prefix . ltrim($u->text, '\\');
                    $next = $toks[$sig[$j + 1] ?? $n - 1];
                    if ($next->id === T_NS_SEPARATOR && $j + 2 < $m && $toks[$sig[$j + 2]]->text === '{') {
                        $prefix = $full . '\\';
                        $j += 2;
                        continue;
                    }
                    $cut = strrpos($full, '\\');
                    $alias = $cut === false ? $full : substr($full, $cut + 1);
                    $at = $u;
                    if ($next->id === T_AS && $j + 2 < $m) {
                        $at = $toks[$sig[$j + 2]];
                        $alias = $at->text;
                        $j += 2;
                    }
                    $kind = $itemKind !== '' ? $itemKind : $statementKind;
                    if ($kind === '')
                        $uses[strtolower($alias)] = $full;
                    $doc = '';
                    $add('import', $alias, $ns, $at, $kind === '' ? ['s' => $full] : ['s' => $full, 'm' => $kind]);
                } elseif ($u->text === ',') {
                    if ($prefix !== '')
                        $itemKind = '';
                } elseif ($u->text === '}') {
                    $prefix = '';
                }
            }
            $s = $j - 1;
            continue;
        }
        if ($id === T_CLASS || $id === T_INTERFACE || $id === T_TRAIT || $id === T_ENUM) {
            if ($prevId === T_DOUBLE_COLON)
                continue;
            if ($prevId === T_NEW || $s + 1 >= $m || $toks[$sig[$s + 1]]->id !== T_STRING) {
                $pending = ['anon', -1];
                continue;
            }
            $nameTok = $toks[$sig[$s + 1]];
            $kind = $id === T_CLASS ? 'class' : ($id === T_INTERFACE ? 'interface' : ($id === T_TRAIT ? 'trait' : 'enum'));
            $extra = [];
            $list = '';
            $j = $s + 2;
            for (; $j < $m && $toks[$sig[$j]]->text !== '{'; $j++) {
                $u = $toks[$sig[$j]];
                if ($u->id === T_EXTENDS)
                    $list = 'x';
                elseif ($u->id === T_IMPLEMENTS)
                    $list = 'i';
                elseif ($list !== '' && $isName($u))
                    $extra[$list][] = $resolve($u->text);
            }
            $extra['s'] = veltrano_text($toks, $i, $j < $m ? $sig[$j] : $n);
            $mods = $modifiers($stmt, $s);
            if ($mods !== '')
                $extra['m'] = $mods;
            $decl = $add($kind, $nameTok->text, $ns, $nameTok, $extra);
            $pending = ['class', $decl];
            $s = $j - 1;
            continue;
        }
        if ($id === T_FUNCTION) {
            if ($prevId === T_USE || $s + 2 >= $m)
                continue;
            $j = $s + 1;
            if ($toks[$sig[$j]]->text === '&')
                $j++;
            $nameTok = $toks[$sig[$j]];
            if ($nameTok->text === '(' || $j + 1 >= $m || $toks[$sig[$j + 1]]->text !== '(') {
                $pending = null;
                continue;     // a closure: its body is an ordinary block
            }
            // The parameters up to their ")", then the return type up to the body or ";".
            $open = $j + 1;
            $depth = 0;
            $k = $open;
            $promoted = [];
            for (; $k < $m; $k++) {
                $u = $toks[$sig[$k]];
                if ($u->text === '(' || $u->text === '[' || $u->id === T_ATTRIBUTE)
                    $depth++;
                elseif ($u->text === ')' || $u->text === ']')
                    $depth--;
                elseif ($depth === 1 && $u->id === T_VARIABLE && $where === 'class')
                    $promoted[] = $k;
                if ($depth === 0)
                    break;
            }
            for ($e = $k + 1; $e < $m && $toks[$sig[$e]]->text !== '{' && $toks[$sig[$e]]->text !== ';'; $e++)
                ;
            $signature = $nameTok->text . veltrano_text($toks, $sig[$open], $e < $m ? $sig[$e] : $n);
            if ($where === 'anon') {
                $pending = ['fn', -1];
            } elseif ($where === 'class') {
                $extra = ['s' => $signature];
                $mods = $modifiers($stmt, $s);
                if ($mods !== '')
                    $extra['m'] = $mods;
                $container = $containerOf($whereDecl);
                $decl = $add('method', $nameTok->text, $container, $nameTok, $extra);
                // Constructor parameters with a visibility are properties too.
                foreach ($promoted as $p) {
                    $start = $p;
                    while ($start > $open + 1 && $toks[$sig[$start - 1]]->text !== ',')
                        $start--;
                    $mods = $modifiers($start, $p);
                    if ($mods === '')
                        continue;
                    $v = $toks[$sig[$p]];
                    $add('property', substr($v->text, 1), $container, $v,
                         ['s' => veltrano_text($toks, $sig[$start], $sig[$p] + 1), 'm' => $mods]);
                }
                $pending = ['fn', $decl];
            } else {
                $decl = $add('function', $nameTok->text, $ns, $nameTok, ['s' => $signature]);
                $pending = ['fn', $decl];
            }
            $s = $e - 1;
            continue;
        }
        if ($where === 'class' && $whereDecl >= 0) {
            $cls = $out[$whereDecl];
            $container = $containerOf($whereDecl);
            if ($id === T_VARIABLE) {
                // "public static ?int $a = 1, $b;": every variable gets the statement's head.
                $firstVar = $stmt;
                while ($firstVar < $s && $toks[$sig[$firstVar]]->id !== T_VARIABLE)
                    $firstVar++;
                $head = veltrano_text($toks, $sig[$stmt], $sig[$firstVar]);
                $extra = ['s' => ($head === '' ? '' : $head . ' ') . $text];
                $mods = $modifiers($stmt, $firstVar);
                if ($mods !== '')
                    $extra['m'] = $mods;
                $add('property', substr($text, 1), $container, $t, $extra);
                // The default value is not a declaration: skip to the next "," or ";".
                $depth = 0;
                for ($j = $s + 1; $j < $m; $j++) {
                    $u = $toks[$sig[$j]]->text;
                    if ($u === '(' || $u === '[')
                        $depth++;
                    elseif ($u === ')' || $u === ']')
                        $depth--;
                    elseif ($depth === 0 && ($u === ',' || $u === ';'))
                        break;
                }
                $s = $j - 1;
                continue;
            }
            if ($id === T_CASE && $cls['k'] === 'enum' && $s + 1 < $m) {
                $nameTok = $toks[$sig[$s + 1]];
                for ($j = $s + 1; $j < $m && $toks[$sig[$j]]->text !== ';'; $j++)
                    ;
                $add('case', $nameTok->text, $container, $nameTok,
                     ['s' => veltrano_text($toks, $i, $j < $m ? $sig[$j] : $n)]);
                $s = $j - 1;
                continue;
            }
        }
        if ($id === T_CONST && ($where === 'class' || $where === 'ns' || $where === '')) {
            $container = $where === 'class' ? $containerOf($whereDecl) : $ns;
            $mods = $modifiers($stmt, $s);
            $depth = 0;
            $nameAt = -1;
            for ($j = $s + 1; $j < $m; $j++) {
                $u = $toks[$sig[$j]];
                if ($u->text === '(' || $u->text === '[')
                    $depth++;
                elseif ($u->text === ')' || $u->text === ']')
                    $depth--;
                elseif ($depth === 0 && $u->text === '=' && $nameAt < 0)
                    $nameAt = $j - 1;
                elseif ($depth === 0 && ($u->text === ',' || $u->text === ';')) {
                    if ($nameAt >= 0) {
                        $nameTok = $toks[$sig[$nameAt]];
                        $extra = ['s' => veltrano_text($toks, $sig[$nameAt], $sig[$j])];
                        if ($mods !== '')
                            $extra['m'] = $mods;
                        $add($where === 'class' ? 'class constant' : 'constant', $nameTok->text, $container, $nameTok,
                             $extra);
                    }
                    $nameAt = -1;
                    if ($u->text === ';')
                        break;
                }
            }
            $s = $j - 1;
            continue;
        }
        // define('NAME', value) outside classes.
        if (($id === T_STRING || $id === T_NAME_FULLY_QUALIFIED) && $where !== 'class'
            && strcasecmp(ltrim($text, '\\'), 'define') === 0 && $s + 3 < $m
            && $prevId !== T_OBJECT_OPERATOR && $prevId !== T_NULLSAFE_OBJECT_OPERATOR
            && $prevId !== T_DOUBLE_COLON && $prevId !== T_FUNCTION && $prevId !== T_NEW
            && $toks[$sig[$s + 1]]->text === '(' && $toks[$sig[$s + 2]]->id === T_CONSTANT_ENCAPSED_STRING
            && $toks[$sig[$s + 3]]->text === ',') {
            $nameTok = $toks[$sig[$s + 2]];
            $full = stripcslashes(substr($nameTok->text, 1, -1));
            $depth = 0;
            for ($j = $s + 4; $j < $m; $j++) {
                $u = $toks[$sig[$j]]->text;
                if ($u === '(' || $u === '[')
                    $depth++;
                elseif ($u === ')' || $u === ']') {
                    if (--$depth < 0)
                        break;
                } elseif ($depth === 0 && $u === ',')
                    break;
            }
            $cut = strrpos($full, '\\');
            $add('constant', $cut === false ? $full : substr($full, $cut + 1),
                 $cut === false ? '' : ltrim(substr($full, 0, $cut), '\\'), $nameTok,
                 ['s' => ($cut === false ? $full : substr($full, $cut + 1)) . ' = '
                     . veltrano_text($toks, $sig[$s + 4], $j < $m ? $sig[$j] : $n)]);
            $s = $j - 1;
            continue;
        }
    }
    if ($nsDecl >= 0 && !isset($out[$nsDecl]['e']))
        $out[$nsDecl]['e'] = $n > 0 ? $toks[$n - 1]->line + substr_count($toks[$n - 1]->text, "\n") : 1;
    return $out;
}

const VELTRANO_JSON = JSON_INVALID_UTF8_SUBSTITUTE | JSON_UNESCAPED_SLASHES | JSON_UNESCAPED_UNICODE
    | JSON_PARTIAL_OUTPUT_ON_ERROR;

// name non-empty: input is the text of the document so named, answered with one line
// {"d": [...]}. Empty: input lists files, one a line, answered with a line {"f": file, "d": [...]}
// (or {"f": file, "error": why}) for each.
function veltrano_declarations_main(string $name, string $input): string
{
    if ($name !== '')
        return json_encode(['d' => veltrano_declarations($input)], VELTRANO_JSON) . "\n";
    $answer = '';
    foreach (explode("\n", $input) as $file) {
        if ($file === '')
            continue;
        $code = @file_get_contents($file);
        if ($code === false) {
            $answer .= json_encode(['f' => $file, 'error' => error_get_last()['message'] ?? 'cannot be read'],
                                   VELTRANO_JSON) . "\n";
            continue;
        }
        try {
            $answer .= json_encode(['f' => $file, 'd' => veltrano_declarations($code)], VELTRANO_JSON) . "\n";
        } catch (Throwable $e) {
            $answer .= json_encode(['f' => $file, 'error' => $e->getMessage()], VELTRANO_JSON) . "\n";
        }
    }
    return $answer;
}

// The uses of name in files (one a line), by their tokens: a name, or the last part of a
// qualified one, equal to it without regard to case; "Class::$name" for a static property; and a
// string literal holding exactly the name (a callback: add_action('init', 'name')). A name with
// a "$" finds that variable. Answered with a line {"f": file, "r": [[line, column, text, in a
// string]]} for each file that has one; column 0-based in bytes, text the line's.
function veltrano_references_main(string $name, string $input): string
{
    $answer = '';
    $variable = $name !== '' && $name[0] === '$';
    $bare = $variable ? $name : ltrim($name, '\\');
    $cut = strrpos($bare, '\\');
    if ($cut !== false)
        $bare = substr($bare, $cut + 1);
    if ($bare === '' || $bare === '$')
        return '';
    foreach (explode("\n", $input) as $file) {
        if ($file === '')
            continue;
        $code = @file_get_contents($file);
        // Most files never mention it: they are not tokenized.
        if ($code === false || stripos($code, $bare) === false)
            continue;
        try {
            $found = veltrano_references($code, $bare, $variable);
        } catch (Throwable $e) {
            continue;
        }
        if ($found)
            $answer .= json_encode(['f' => $file, 'r' => $found], VELTRANO_JSON) . "\n";
    }
    return $answer;
}

function veltrano_references(string $code, string $bare, bool $variable): array
{
    try {
        $toks = PhpToken::tokenize($code, TOKEN_PARSE);
    } catch (Throwable $e) {
        $toks = PhpToken::tokenize($code);
    }
    $lines = null;
    $found = [];
    $prev = null;
    foreach ($toks as $t) {
        $id = $t->id;
        if ($id === T_WHITESPACE || $id === T_COMMENT || $id === T_DOC_COMMENT)
            continue;
        $at = -1;
        $string = false;
        if ($variable) {
            if ($id === T_VARIABLE && $t->text === $bare)
                $at = $t->pos;
        } elseif ($id === T_STRING) {
            if (strcasecmp($t->text, $bare) === 0)
                $at = $t->pos;
        } elseif ($id === T_NAME_QUALIFIED || $id === T_NAME_FULLY_QUALIFIED || $id === T_NAME_RELATIVE) {
            $last = strrpos($t->text, '\\');
            if (strcasecmp(substr($t->text, $last + 1), $bare) === 0)
                $at = $t->pos + $last + 1;
        } elseif ($id === T_VARIABLE && $prev && $prev->id === T_DOUBLE_COLON) {
            if ($t->text === '$' . $bare)
                $at = $t->pos + 1;
        } elseif ($id === T_CONSTANT_ENCAPSED_STRING && strlen($t->text) === strlen($bare) + 2) {
            if (strcasecmp(substr($t->text, 1, -1), $bare) === 0) {
                $at = $t->pos + 1;
                $string = true;
            }
        }
        $prev = $t;
        if ($at < 0)
            continue;
        $lines ??= explode("\n", $code);
        $text = $lines[$t->line - 1] ?? '';
        $found[] = [$t->line, veltrano_column($code, $at), rtrim($text, "\r"), $string];
    }
    return $found;
}
