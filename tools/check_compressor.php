<?php
// php check_compressor.php LIST DIR...: the PHP code of each page of LIST (one path a line) must
// stay the same in DIR/N.html, its N-th page compressed: every token but the HTML around the
// blocks, the white space and the open and close tags. Exits 1 when one differs.
$list = file($argv[1], FILE_IGNORE_NEW_LINES | FILE_SKIP_EMPTY_LINES);
$skipped = [T_INLINE_HTML, T_WHITESPACE, T_OPEN_TAG, T_OPEN_TAG_WITH_ECHO, T_CLOSE_TAG];
$code = function (string $path) use ($skipped): array {
    $out = [];
    foreach (token_get_all(file_get_contents($path)) as $token) {
        if (!is_array($token) || !in_array($token[0], $skipped, true))
            $out[] = is_array($token) ? $token[1] : $token;
    }
    return $out;
};
$status = 0;
foreach (array_slice($argv, 2) as $dir) {
    $differ = 0;
    foreach ($list as $n => $page) {
        if ($code($page) !== $code("$dir/$n.html")) {
            ++$differ;
            echo "$dir: $page\n    other PHP code\n";
        }
    }
    echo "$dir: ", count($list), " PHP files, $differ with other PHP code\n";
    $status = $differ ? 1 : $status;
}
exit($status);
