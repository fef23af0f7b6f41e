#!/bin/bash
# Checks that each library of src/ sees, through its include view (build/layers/NAME), exactly the
# folders the layering allows: its own, and those on lower floors; no subsystem sees another, and
# the macros see base alone. A header of each folder is included from each view; -MG lets the
# preprocessor name a header it cannot find instead of failing, so a resolved path shows the
# include would build and an unresolved one that it would not.
# usage: check_layers.sh SOURCE_DIR LAYERS_DIR CXX
set -u
src=$1/src layers=$2 cxx=$3

floor() {
  case $1 in
    base) echo 0 ;; settings) echo 1 ;; document) echo 2 ;; editing) echo 3 ;; app) echo 5 ;;
    *) echo 4 ;;   # a subsystem
  esac
}
allowed() {  # allowed VIEW FOLDER
  [ "$1" = "$2" ] && return 0
  [ "$1" = macros ] && { [ "$2" = base ]; return; }
  [ "$(floor "$2")" -lt "$(floor "$1")" ]
}

status=0 checked=0
for view in "$layers"/*/; do
  view=$(basename "$view")
  [ -d "$src/$view" ] || continue
  for folder in "$src"/*/; do
    folder=$(basename "$folder")
    [ "$folder" = plugins ] && continue
    header=$(cd "$src/$folder" && ls *.h 2>/dev/null | head -1)
    [ -n "$header" ] || continue
    deps=$(echo "#include \"$folder/$header\"" | "$cxx" -M -MG -I "$layers/$view" -x c++ - 2>&1)
    if grep -q "$layers/$view/$folder/$header" <<<"$deps"; then seen=1; else seen=0; fi
    if allowed "$view" "$folder"; then want=1; else want=0; fi
    checked=$((checked + 1))
    if [ $seen != $want ]; then
      status=1
      if [ $want = 1 ]; then echo "FAIL: src/$view cannot include $folder/$header"
      else echo "FAIL: src/$view can include $folder/$header (a sideways or upward include builds)"; fi
    fi
  done
done
[ $checked -gt 100 ] || { echo "FAIL: only $checked includes checked"; status=1; }
[ $status = 0 ] && echo "$checked includes checked: every library sees what the layering allows"
exit $status
