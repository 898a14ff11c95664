# How every target is compiled and linked.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
# Installed, as built, programs lie in bin/ and libraries in lib/, so that the tree works wherever it is put.
set(CMAKE_INSTALL_RPATH "$ORIGIN/../lib")
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)

add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -fsigned-char -fno-semantic-interposition
                    -fvisibility-inlines-hidden)

# These two misfire inside the standard library's string code when GCC 12 optimises.
add_compile_options("$<$<CXX_COMPILER_ID:GNU>:-Wno-restrict;-Wno-maybe-uninitialized>")

# A library that only registers classes has no symbol that anybody names, and must be loaded all the same.
add_link_options(LINKER:--no-as-needed)

find_program(MOLD mold)
if(MOLD)
  add_link_options(-fuse-ld=mold)
endif()

find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()

set(LUMBRA_SANITIZE "" CACHE STRING "Sanitizers to build with, as for -fsanitize=")
if(LUMBRA_SANITIZE)
  add_compile_options(-fsanitize=${LUMBRA_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${LUMBRA_SANITIZE})
endif()

option(LUMBRA_FUZZ "Report coverage to the fuzzer; see fuzz/main.cpp" OFF)
if(LUMBRA_FUZZ)
  add_compile_options(-fsanitize-coverage=trace-pc,trace-cmp)
  add_link_options(LINKER:--wrap=__sanitizer_cov_trace_pc)
else()
  # Only the fuzzer brings functions that the libraries call without linking them.
  add_link_options(LINKER:-z,defs)
endif()
