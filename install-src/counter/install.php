<?php
declare(strict_types=1);

// Dorvane Counter installation: checks what the counter needs and creates its data file.

require __DIR__ . '/counter.php';

$checks = [];
$ok = true;

$versionOk = PHP_VERSION_ID >= 80000;
$checks[] = ['PHP 8 or later', $versionOk, 'PHP ' . PHP_VERSION];
$ok = $ok && $versionOk;

$dataDir = dirname(DORVANE_COUNTER_FILE);
if (!is_dir($dataDir)) {
    @mkdir($dataDir, 0755);
}
$writable = is_dir($dataDir) && is_writable($dataDir);
$checks[] = ['The folder data/ can be written', $writable, $dataDir];
$ok = $ok && $writable;

if ($writable && !is_file(DORVANE_COUNTER_FILE)) {
    file_put_contents(DORVANE_COUNTER_FILE, '0', LOCK_EX);
}
$fileOk = is_file(DORVANE_COUNTER_FILE) && is_writable(DORVANE_COUNTER_FILE);
$checks[] = ['The count file exists and can be written', $fileOk, 'data/count.txt'];
$ok = $ok && $fileOk;

$count = $fileOk ? dorvane_counter_peek() : 0;
$here = htmlspecialchars(rtrim(dirname($_SERVER['SCRIPT_NAME'] ?? '/dorvane_counter/install.php'), '/'), ENT_QUOTES);

function h(string $text): string
{
    return htmlspecialchars($text, ENT_QUOTES);
}
?>
<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Dorvane Counter installation</title>
<style>
body { font-family: system-ui, sans-serif; max-width: 46rem; margin: 2rem auto; padding: 0 1rem; color: #222; }
h1 { font-size: 1.6rem; }
table { border-collapse: collapse; width: 100%; }
td { padding: .4rem .6rem; border-bottom: 1px solid #ddd; }
.yes { color: #16794a; font-weight: bold; }
.no { color: #b3261e; font-weight: bold; }
pre { background: #f4f4f6; padding: .8rem; overflow-x: auto; }
</style>
</head>
<body>
<h1>Dorvane Counter installation</h1>
<p id="result" class="<?= $ok ? 'yes' : 'no' ?>">
<?= $ok ? 'The counter is installed and ready.' : 'The counter cannot work yet: see the checks below.' ?>
</p>
<table>
<?php foreach ($checks as [$what, $passed, $detail]): ?>
<tr><td><?= h($what) ?></td><td class="<?= $passed ? 'yes' : 'no' ?>"><?= $passed ? 'yes' : 'no' ?></td><td><?= h($detail) ?></td></tr>
<?php endforeach; ?>
</table>
<?php if ($ok): ?>
<p>Visits counted so far: <strong id="count"><?= $count ?></strong>
(<img src="<?= $here ?>/counter.php?format=svg&amp;peek=1" alt="<?= $count ?> visits" style="vertical-align:middle">).</p>
<h2>Showing the counter</h2>
<p>In a PHP page of your site:</p>
<pre>&lt;?php include $_SERVER['DOCUMENT_ROOT'] . '<?= $here ?>/counter.php'; echo dorvane_counter_hit(); ?&gt;</pre>
<p>In any HTML page, as a picture:</p>
<pre>&lt;img src="<?= $here ?>/counter.php?format=svg" alt="visits"&gt;</pre>
<p>or as text:</p>
<pre>&lt;span id="dorvane-counter"&gt;&lt;/span&gt;
&lt;script src="<?= $here ?>/counter.php?format=js" defer&gt;&lt;/script&gt;</pre>
<p>You may delete install.php now; the count is kept in data/count.txt.</p>
<?php endif; ?>
</body>
</html>
