<?php $a = 1; ?>
<p>&amp<!-- x --></p>
