# Read by cpack before it packs: its DEB generator dates every archive member by SOURCE_DATE_EPOCH, else by the clock.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  set(ENV{SOURCE_DATE_EPOCH} ${CPACK_GAME_SOURCE_DATE_EPOCH})
endif()
