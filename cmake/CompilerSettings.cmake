set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

# Everything ends up inside a host's process, which must see only what we export on purpose.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_C_VISIBILITY_PRESET hidden)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)

# Rounding decides sample counts and pixel values, so the compiler may not fuse or reorder arithmetic.
add_compile_options(-Wall -Wextra -Werror -ffp-contract=off -fno-math-errno)

set(FRACTAVO_SANITIZE "" CACHE STRING "Sanitizers to build with, as for -fsanitize=")
if(FRACTAVO_SANITIZE)
    set(CMAKE_CXX_FLAGS_RELEASE "-O1 -g1")
    add_compile_options(-fsanitize=${FRACTAVO_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${FRACTAVO_SANITIZE})
else()
    set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
endif()
# The debug build is the release one with symbols and fewer optimisations, so that a debugger can follow it.
set(CMAKE_CXX_FLAGS_DEBUG "-O1 -g")

# The few functions marked FRACTAVO_WIDER_VECTORS are built twice, once for processors with AVX2, and the loader picks
# one. Without the second version (the asan preset), this machine runs what a processor without AVX2 runs, so the
# renders are compared with their digests on that path too.
option(FRACTAVO_WIDER_VECTORS "Build the functions that gain from wider vectors for AVX2 as well" ON)
if(NOT FRACTAVO_WIDER_VECTORS)
    add_compile_definitions(FRACTAVO_WIDER_VECTORS=)
endif()

# A broken contract aborts wherever a fault should show at once; the product keeps only its safe way out.
if(FRACTAVO_SANITIZE OR CMAKE_BUILD_TYPE STREQUAL "Debug")
    set(contracts ON)
else()
    set(contracts OFF)
endif()
option(FRACTAVO_CONTRACTS "Abort on a broken contract (see src/Util/System/Contract.h)" ${contracts})
if(FRACTAVO_CONTRACTS)
    add_compile_definitions(FRACTAVO_CONTRACTS=1 _GLIBCXX_ASSERTIONS)
endif()

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # At -O2, GCC 12 vectorises only loops of a known length; it also sees overlaps in std::string that are not there.
    add_compile_options(-fvect-cost-model=dynamic -Wno-restrict)
    if(FRACTAVO_SANITIZE OR CMAKE_BUILD_TYPE STREQUAL "Debug")
        # Instrumentation and -O1 confuse this analysis; the release build still runs it.
        add_compile_options(-Wno-maybe-uninitialized)
    endif()
else()
    # An effect's Process of one channel hides the element's Process of a block on purpose.
    # The standard library's stable_sort calls a function that it has itself deprecated.
    add_compile_options(-Wno-overloaded-virtual -Wno-deprecated-declarations)
endif()

# Designated initialisers leave out the fields whose default is wanted.
add_compile_options(-Wno-missing-field-initializers)

find_program(CCACHE ccache)
if(CCACHE)
    # With relative paths, all checkouts on a machine share one cache.
    set(CMAKE_CXX_COMPILER_LAUNCHER env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" CCACHE_NOHASHDIR=1 "${CCACHE}")
endif()

# Hidden visibility leaves the standard library's templates and foreign archives exported; a version script does not.
function(fractavo_export_only target)
    set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}.exports")
    file(CONFIGURE OUTPUT "${script}" CONTENT "{ global: ${ARGN}; local: *; };\n")
    target_link_options(${target} PRIVATE "LINKER:--version-script=${script}")
    if(NOT FRACTAVO_SANITIZE)
        target_link_options(${target} PRIVATE LINKER:--no-undefined)
    endif()
endfunction()
