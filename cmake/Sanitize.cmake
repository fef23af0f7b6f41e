# VELTRANO_SANITIZE builds everything under AddressSanitizer and UBSan (scripts/test runs the whole
# suite a second time in such a tree, build-asan/). Undefined behaviour stops the program at the
# first finding, so that a test cannot pass over it.
#
# With clang, the same tree also carries libFuzzer's coverage instrumentation and builds the fuzz
# targets of fuzz/: one build serves both the sanitized tests and the fuzzing.
option(VELTRANO_SANITIZE "Build with AddressSanitizer and UBSan (and the fuzz targets with clang)" OFF)
set(VELTRANO_FUZZ OFF)
if(VELTRANO_SANITIZE)
  set(_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(VELTRANO_FUZZ ON)
    list(APPEND _sanitizers -fsanitize=fuzzer-no-link)
  endif()
  add_compile_options(${_sanitizers} -fno-omit-frame-pointer)
  add_link_options(${_sanitizers})
endif()

# veltrano_unsanitized(TARGET): builds TARGET without the sanitizers. The PHP engine process loads
# PHP's extensions with RTLD_DEEPBIND, which the ASan runtime cannot coexist with; the editor side
# of every exchange with it stays sanitized.
function(veltrano_unsanitized target)
  set_property(TARGET ${target} PROPERTY COMPILE_OPTIONS "")
  set_property(TARGET ${target} PROPERTY LINK_OPTIONS "")
endfunction()

# The sanitizers' settings for everything run from the sanitized tree: the tests (through
# veltrano_sanitizer_env) and scripts/fuzz (through sanitizer-env.sh). Undefined behaviour halts;
# the suppression files name the third-party libraries whose own faults are not ours to mend.
if(VELTRANO_SANITIZE)
  find_program(VELTRANO_SYMBOLIZER NAMES llvm-symbolizer-14 llvm-symbolizer)
  find_file(VELTRANO_SWRAST swrast_dri.so PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri /usr/lib64/dri /usr/lib/dri
            NO_DEFAULT_PATH)
  set(_supp ${CMAKE_SOURCE_DIR}/cmake/sanitizers)
  set(VELTRANO_SANITIZER_ENV
    "ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1:suppressions=${_supp}/asan.supp"
    "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:suppressions=${_supp}/ubsan.supp"
    "LSAN_OPTIONS=suppressions=${_supp}/lsan.supp:print_suppressions=0")
  if(VELTRANO_SYMBOLIZER)
    list(APPEND VELTRANO_SANITIZER_ENV "ASAN_SYMBOLIZER_PATH=${VELTRANO_SYMBOLIZER}")
  endif()
  set(_script "# Written by CMake: the sanitizers' settings of this tree.\n")
  foreach(assignment ${VELTRANO_SANITIZER_ENV})
    string(APPEND _script "export ${assignment}\n")
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/sanitizer-env.sh "${_script}")
endif()

# veltrano_sanitizer_env(TEST [SOURCE]): gives TEST the sanitizers' settings (nothing in other
# trees). A test whose SOURCE shows web pages (it names WebView or BrowserPage) loads Qt WebEngine,
# whose own library deletes objects of its own through a pointer to a smaller type (seen when a
# page is destroyed, all frames inside the library): the check for that mismatch is off in such
# tests only, and none of our code loses a check by it: clang 14 emits no sized delete, so only
# libraries built by gcc ever reach that check. Such tests also make GL contexts through Mesa's
# software rasteriser (Xvfb has no other), which the GLX library loads and unloads with each
# context: unloading it leaves a 128-byte block of its own unreferenced, reported as a leak of
# "<unknown module>" since the driver is gone by the leak check. These tests keep the driver
# loaded for the whole run (LD_PRELOAD, where the machine has it), so its memory stays its own.
# (The slow unwinder would name the library instead, but it deadlocks in the unwinder's own lock
# when llvmpipe's JIT allocates while registering its code.) A test whose SOURCE plays sound files (it names
# TAsSoundInfo) loads them through Qt Multimedia, whose sample cache loads on a thread of its own
# and frees a sample with deleteLater: a process that ends while a load is under way leaves the
# sample behind, in stacks that end inside Qt (built without frame pointers) and so cannot be
# suppressed by library; leak checking is off in such tests only.
function(veltrano_sanitizer_env test)
  if(NOT VELTRANO_SANITIZE)
    return()
  endif()
  set(env ${VELTRANO_SANITIZER_ENV})
  if(ARGC GREATER 1)
    file(STRINGS ${ARGV1} shows_web REGEX "WebView|BrowserPage" LIMIT_COUNT 1)
    if(shows_web)
      list(TRANSFORM env REPLACE "^ASAN_OPTIONS=" "ASAN_OPTIONS=new_delete_type_mismatch=0:")
      if(VELTRANO_SWRAST)
        list(APPEND env "LD_PRELOAD=${VELTRANO_SWRAST}")
      endif()
    endif()
    file(STRINGS ${ARGV1} plays_sound REGEX "TAsSoundInfo" LIMIT_COUNT 1)
    if(plays_sound)
      list(TRANSFORM env REPLACE "^ASAN_OPTIONS=detect_leaks=1" "ASAN_OPTIONS=detect_leaks=0")
    endif()
  endif()
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT ${env})
endfunction()
