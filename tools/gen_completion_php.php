<?php
// Writes the PHP completion data from the engine's own reflection, into the folder given as the
// first argument:
//  - functions_lite.dat: every internal function, one name a line, in byte order;
//  - functions_full.dat: line i the signature of the function on line i of functions_lite.dat,
//    "name(type $param, type $param = default, ...)" as the engine reports parameters and defaults;
//  - variables.dat: the superglobals and predefined variables the engine defines.
// The editor turns a signature into its parameter hint by cutting it at ", ", so a default value
// never contains ", " (a comma is written without the space there).
// Run by tools/gen_completion_php with the embed engine's ini files, as tools/gen_php_lng is.

if ($argc < 2) {
    fwrite(STDERR, "usage: gen_completion_php.php FOLDER\n");
    exit(2);
}
$out = rtrim($argv[1], '/');

function literal($value): string
{
    if ($value === null)
        return 'null';
    if (is_bool($value))
        return $value ? 'true' : 'false';
    if (is_int($value))
        return (string)$value;
    if (is_float($value)) {
        $text = var_export($value, true);
        return $text;
    }
    if (is_string($value))
        return '"' . addcslashes($value, "\0..\37\"\\\$\177..\377") . '"';
    if (is_array($value)) {
        $items = [];
        $list = array_is_list($value);
        foreach ($value as $k => $v)
            $items[] = ($list ? '' : literal($k) . ' => ') . literal($v);
        return '[' . implode(',', $items) . ']';
    }
    return get_debug_type($value);
}

function parameter(ReflectionParameter $p): string
{
    $text = '';
    if ($p->hasType())
        $text .= $p->getType() . ' ';
    if ($p->isPassedByReference())
        $text .= '&';
    if ($p->isVariadic())
        $text .= '...';
    $text .= '$' . $p->getName();
    if ($p->isOptional() && !$p->isVariadic()) {
        $default = null;
        try {
            if ($p->isDefaultValueAvailable()) {
                $default = $p->isDefaultValueConstant() ? $p->getDefaultValueConstantName()
                                                         : literal($p->getDefaultValue());
            }
        } catch (Throwable $e) {
            $default = null;   // a default the engine cannot evaluate outside a call
        }
        if ($default !== null)
            $text .= ' = ' . str_replace(', ', ',', $default);
    }
    return $text;
}

$names = array_filter(get_defined_functions()['internal'], function ($name) {
    return strncmp($name, 'cli_', 4) !== 0;   // the command-line front end's own, absent when embedded
});
$names = array_values(array_unique(array_map('strtolower', $names)));
sort($names, SORT_STRING);

$lite = [];
$full = [];
foreach ($names as $name) {
    $f = new ReflectionFunction($name);
    $params = array_map('parameter', $f->getParameters());
    foreach ($params as $p) {
        if (str_contains($p, ', ')) {
            fwrite(STDERR, "$name: a parameter holds \", \": $p\n");
            exit(1);
        }
    }
    $lite[] = $f->getName();
    $full[] = $f->getName() . '(' . implode(', ', $params) . ')';
}

// The auto-globals are created on first use (auto_globals_jit): name them so the engine makes them.
$_SERVER; $_ENV; $_REQUEST;
$variables = [];
foreach (array_keys($GLOBALS) as $key) {
    if ($key[0] === '_' || $key === 'argv' || $key === 'argc')
        $variables[] = '$' . $key;
}
$variables[] = '$GLOBALS';
if (extension_loaded('session'))
    $variables[] = '$_SESSION';
// Set by the http:// stream wrapper in the calling scope after each request.
if (in_array('http', stream_get_wrappers(), true))
    $variables[] = '$http_response_header';
$variables = array_values(array_unique($variables));
sort($variables, SORT_STRING);

file_put_contents("$out/functions_lite.dat", implode("\n", $lite) . "\n");
file_put_contents("$out/functions_full.dat", implode("\n", $full) . "\n");
file_put_contents("$out/variables.dat", implode("\n", $variables) . "\n");
