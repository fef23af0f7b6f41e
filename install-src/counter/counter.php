<?php
declare(strict_types=1);

/*
 * Dorvane Counter: a page hit counter kept in a small text file beside it.
 *
 * In a PHP page:      <?php include __DIR__ . '/dorvane_counter/counter.php'; echo dorvane_counter_hit(); ?>
 * In any HTML page:   <img src="dorvane_counter/counter.php?format=svg" alt="visits">
 *                     or <span id="dorvane-counter"></span>
 *                        <script src="dorvane_counter/counter.php?format=js" defer></script>
 * Without counting:   counter.php?peek=1
 */

const DORVANE_COUNTER_FILE = __DIR__ . '/data/count.txt';

/** Adds one visit and returns the new count; the file is locked, so parallel visits all count. */
function dorvane_counter_hit(): int
{
    return dorvane_counter_update(1);
}

/** The current count, unchanged. */
function dorvane_counter_peek(): int
{
    return dorvane_counter_update(0);
}

function dorvane_counter_update(int $step): int
{
    $handle = fopen(DORVANE_COUNTER_FILE, 'c+');
    if ($handle === false) {
        throw new RuntimeException('The counter file cannot be opened; run install.php.');
    }
    try {
        if (!flock($handle, $step > 0 ? LOCK_EX : LOCK_SH)) {
            throw new RuntimeException('The counter file cannot be locked.');
        }
        $count = (int) trim((string) stream_get_contents($handle));
        if ($step > 0) {
            $count += $step;
            ftruncate($handle, 0);
            rewind($handle);
            fwrite($handle, (string) $count);
            fflush($handle);
        }
        flock($handle, LOCK_UN);
        return $count;
    } finally {
        fclose($handle);
    }
}

/** The count as a small picture. */
function dorvane_counter_svg(int $count): string
{
    $text = number_format($count);
    $width = 16 + 9 * strlen($text);
    return <<<SVG
<svg xmlns="http://www.w3.org/2000/svg" width="$width" height="24" role="img" aria-label="$text visits">
<rect width="$width" height="24" rx="4" fill="#223"/>
<text x="50%" y="17" text-anchor="middle" font-family="monospace" font-size="15" fill="#8f8">$text</text>
</svg>
SVG;
}

// Requested directly (not included): answer with the count in the asked format.
if (realpath($_SERVER['SCRIPT_FILENAME'] ?? '') === __FILE__) {
    try {
        $count = isset($_GET['peek']) ? dorvane_counter_peek() : dorvane_counter_hit();
    } catch (RuntimeException $e) {
        http_response_code(500);
        header('Content-Type: text/plain; charset=utf-8');
        echo $e->getMessage();
        exit;
    }
    header('Cache-Control: no-store');
    switch ($_GET['format'] ?? 'text') {
        case 'svg':
            header('Content-Type: image/svg+xml');
            echo dorvane_counter_svg($count);
            break;
        case 'js':
            header('Content-Type: text/javascript; charset=utf-8');
            printf("document.querySelectorAll('#dorvane-counter').forEach(e => { e.textContent = %s; });\n",
                json_encode(number_format($count)));
            break;
        default:
            header('Content-Type: text/plain; charset=utf-8');
            echo $count;
    }
}
