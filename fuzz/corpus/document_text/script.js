function f(a) {
  var re = /a\/b/g; return "s" + 't'; // c
}
