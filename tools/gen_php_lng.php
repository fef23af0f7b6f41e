<?php
// Writes PHP.lng: 23 language keywords, then every function of the engine in lower case, one a line.
// Run by tools/gen_php_lng with the embed engine's ini files, so the list matches the engine the
// editor runs scripts with.
$keywords = ['and', 'array', 'as', 'break', 'case', 'class', 'const', 'continue', 'default',
    'do', 'echo', 'else', 'elseif', 'for', 'foreach', 'function', 'global', 'if', 'new',
    'return', 'switch', 'var', 'while'];
$functions = array_filter(get_defined_functions()['internal'], function ($name) {
    return strncmp($name, 'cli_', 4) !== 0;   // the command-line front end's own, absent when embedded
});
$functions = array_unique(array_map('strtolower', $functions));
sort($functions, SORT_STRING);
echo implode("\n", array_merge($keywords, $functions)), "\n";
