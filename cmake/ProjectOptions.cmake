# One INTERFACE target carries the language standard and the warning policy; every target links it.
add_library(mz_options INTERFACE)
target_compile_features(mz_options INTERFACE cxx_std_20)
target_compile_options(mz_options INTERFACE -Wall -Wextra -Werror -Wpedantic -Wshadow -Wnon-virtual-dtor)
# GCC 12 at -O3 warns that a string literal joined to a temporary std::string may overlap itself
# (GCC bug 105329, fixed in GCC 13); with -Werror that false report would stop a Release build.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(mz_options INTERFACE -Wno-restrict)
endif()

option(MZ_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(MZ_SANITIZE)
    target_compile_options(mz_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                -fno-sanitize-recover=undefined)
    target_link_options(mz_options INTERFACE -fsanitize=address,undefined)
endif()

# The layers are the include folders. A library sees its own folder and, through the libraries it
# links, theirs, and nothing else: each target gets an include root of its own in the build tree,
# holding a link to each source folder it exposes, so that "core/MapFile.h" is found where core is
# linked and nowhere else. scripts/check-layering.sh checks what the build cannot (the programs'
# folders, paths that climb out of a folder).
#   mz_expose(TARGET FOLDER...)
function(mz_expose target)
    set(root ${PROJECT_BINARY_DIR}/include-roots/${target})
    file(MAKE_DIRECTORY ${root})
    foreach(folder IN LISTS ARGN)
        if(NOT IS_SYMLINK ${root}/${folder})
            file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
        endif()
    endforeach()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE ${root})
    elseif(type STREQUAL "EXECUTABLE")
        target_include_directories(${target} PRIVATE ${root})
    else()
        target_include_directories(${target} PUBLIC ${root})
    endif()
endfunction()
