<?php
declare(strict_types=1);

// Dorvane Gallery: shows the pictures of the folder images/ as a grid of thumbnails, and one
// picture at a time with its neighbours. Captions come from images/captions.txt ("file = caption").

const GALLERY_TITLE = 'Dorvane Gallery';
const GALLERY_DIR = __DIR__ . '/images';
const GALLERY_TYPES = ['jpg', 'jpeg', 'png', 'gif', 'webp', 'avif', 'svg'];

function h(string $text): string
{
    return htmlspecialchars($text, ENT_QUOTES | ENT_SUBSTITUTE);
}

/** The picture files, sorted naturally ("img2" before "img10"). */
function gallery_pictures(): array
{
    $pictures = [];
    foreach (scandir(GALLERY_DIR) ?: [] as $name) {
        $path = GALLERY_DIR . '/' . $name;
        if ($name[0] !== '.' && is_file($path)
            && in_array(strtolower(pathinfo($name, PATHINFO_EXTENSION)), GALLERY_TYPES, true)) {
            $pictures[] = $name;
        }
    }
    natcasesort($pictures);
    return array_values($pictures);
}

function gallery_captions(): array
{
    $captions = [];
    $file = GALLERY_DIR . '/captions.txt';
    if (is_file($file)) {
        foreach (file($file, FILE_IGNORE_NEW_LINES | FILE_SKIP_EMPTY_LINES) ?: [] as $line) {
            [$name, $caption] = array_pad(explode('=', $line, 2), 2, '');
            $captions[trim($name)] = trim($caption);
        }
    }
    return $captions;
}

function gallery_url(string $name): string
{
    return 'images/' . rawurlencode($name);
}

$pictures = gallery_pictures();
$captions = gallery_captions();
// Only a name of the list is shown: the parameter can never reach another file.
$shown = array_search($_GET['show'] ?? '', $pictures, true);
?>
<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title><?= h(GALLERY_TITLE) ?></title>
<style>
body { font-family: system-ui, sans-serif; margin: 0; background: #1d1f24; color: #eee; }
header { padding: 1rem 1.5rem; }
h1 { margin: 0; font-size: 1.5rem; font-weight: 600; }
a { color: #9cf; }
.grid { display: grid; grid-template-columns: repeat(auto-fill, minmax(180px, 1fr)); gap: 12px; padding: 0 1.5rem 1.5rem; }
.grid a { display: block; background: #2a2d34; border-radius: 6px; overflow: hidden; text-decoration: none; color: #ddd; }
.grid img { width: 100%; height: 150px; object-fit: cover; display: block; }
.grid span { display: block; padding: .4rem .6rem; font-size: .85rem; white-space: nowrap; overflow: hidden; text-overflow: ellipsis; }
.single { text-align: center; padding: 0 1rem 2rem; }
.single img { max-width: 100%; max-height: 75vh; border-radius: 4px; }
nav { display: flex; justify-content: space-between; max-width: 60rem; margin: 1rem auto; }
.empty { padding: 0 1.5rem; }
</style>
</head>
<body>
<header><h1><a href="index.php" style="color:inherit;text-decoration:none"><?= h(GALLERY_TITLE) ?></a></h1></header>
<?php if ($shown !== false):
    $name = $pictures[$shown];
    $previous = $pictures[$shown - 1] ?? null;
    $next = $pictures[$shown + 1] ?? null; ?>
<main class="single">
<nav>
<span><?php if ($previous !== null): ?><a href="?show=<?= h(rawurlencode($previous)) ?>">&larr; previous</a><?php endif; ?></span>
<a href="index.php">all pictures</a>
<span><?php if ($next !== null): ?><a href="?show=<?= h(rawurlencode($next)) ?>">next &rarr;</a><?php endif; ?></span>
</nav>
<img src="<?= h(gallery_url($name)) ?>" alt="<?= h($captions[$name] ?? $name) ?>">
<p><?= h($captions[$name] ?? $name) ?> (<?= $shown + 1 ?> of <?= count($pictures) ?>)</p>
</main>
<?php elseif ($pictures === []): ?>
<p class="empty">No pictures yet: copy some into the folder images/ of the gallery.</p>
<?php else: ?>
<main class="grid">
<?php foreach ($pictures as $name): ?>
<a href="?show=<?= h(rawurlencode($name)) ?>"><img src="<?= h(gallery_url($name)) ?>" alt="" loading="lazy"><span><?= h($captions[$name] ?? $name) ?></span></a>
<?php endforeach; ?>
</main>
<?php endif; ?>
</body>
</html>
