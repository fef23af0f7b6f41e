<?php echo '<!-- x -->  <meta name="a"> ?>'; /* ?> */ $s = <<<EOT
a ?> b

EOT;
?><p title="<?= "a  b" ?>">c</p><!-- d --><script><!--<script></script><!-- y --></script><pre>
 x  y</pre><textarea>
<!-- z --></textarea><img alt=q src=r><plaintext><!-- w -->