<!DOCTYPE html>
<html>
<head>
<title><?php echo $title; ?></title>
</head>
<body>
<?php
  $items = array('one', 'two', 'three');
  if (count($items) > 2) { echo "<p>many</p>"; }
?>
<ul>
<?php foreach ($items as $item): ?>
<li><?= htmlspecialchars($item) ?>
<?php endforeach; ?>
</ul>
<p>Today is <?php echo date('Y-m-d'); ?> and the total is <b><?php echo $total ?></b>.
</body>
</html>
