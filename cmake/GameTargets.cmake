# How every target of the game is made: one set of compiler settings, and headers published per library.

# Warnings, hardening and (when asked for) the sanitizers, for every target of the game, its tests, benchmark and fuzzers.
add_library(game_build_flags INTERFACE)
target_compile_options(game_build_flags INTERFACE -Wall -Wextra)
# No checkout's path in debug info or build ID; the build folder last, as it may lie in the source and the last wins.
target_compile_options(game_build_flags INTERFACE
  -ffile-prefix-map=${GAME_ROOT}=. -ffile-prefix-map=${GAME_BUILD_ROOT}=build)
# Hardening follows the sanitizers, whatever the build type: the checked string functions of _FORTIFY_SOURCE would
# stand in front of AddressSanitizer's own and hide what it finds, so a sanitized tree never has them.
if(GAME_SANITIZE)
  target_compile_options(game_build_flags INTERFACE -U_FORTIFY_SOURCE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(game_build_flags INTERFACE -fsanitize=address,undefined)
else()
  # The usual hardening of a Debian program; _FORTIFY_SOURCE needs an optimised build, so Debug is -Og.
  target_compile_options(game_build_flags INTERFACE -D_FORTIFY_SOURCE=2 -fstack-protector-strong $<$<CONFIG:Debug>:-Og>)
  target_link_options(game_build_flags INTERFACE -Wl,-z,relro -Wl,-z,now)
endif()

# A library's headers are reachable only through the library: each gets a folder of links in the build tree that
# holds its own headers under their source paths ("core/GameRules.h"), and publishes that folder alone.
function(game_publish_headers target)
  set(root ${GAME_BUILD_ROOT}/published/${target})
  file(REMOVE_RECURSE ${root})
  foreach(header IN LISTS ARGN)
    get_filename_component(header ${header} ABSOLUTE)
    file(RELATIVE_PATH relative ${GAME_ROOT} ${header})
    get_filename_component(folder ${root}/${relative} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(CREATE_LINK ${header} ${root}/${relative} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# A static library of the given sources with the game's settings, publishing the headers among them.
function(game_library target)
  add_library(${target} STATIC ${ARGN})
  target_link_libraries(${target} PRIVATE game_build_flags)
  set(headers ${ARGN})
  list(FILTER headers INCLUDE REGEX "\\.h$")
  game_publish_headers(${target} ${headers})
endfunction()
