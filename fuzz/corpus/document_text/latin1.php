<?php
// café in Latin-1
$a = "x";
?>
