# The Emmet bundle as an ES module, for qmlcachegen to compile ahead of time (it compiles modules,
# not scripts), and the bundle's SHA-1, so that the plugin takes the compiled unit only for the
# very bundle it was made from. The CommonJS bundle fills `exports`; the prefix stays on the first
# line so that the engine's line numbers are the file's.
#   cmake -DBUNDLE=emmet.js -DOUT=folder -P EmmetModule.cmake
file(READ "${BUNDLE}" source)
file(SHA1 "${BUNDLE}" sha1)
file(WRITE "${OUT}/emmet.mjs" "var exports = {}; var module = { exports: exports };${source}\nexport default exports;\n")
file(WRITE "${OUT}/EmmetBundle.h"
  "#pragma once\n\n// Made by EmmetModule.cmake: the SHA-1 of the bundle compiled into the plugin.\n"
  "inline constexpr char kEmmetBundleSha1[] = \"${sha1}\";\n")
