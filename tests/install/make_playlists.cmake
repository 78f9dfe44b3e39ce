# The playlists the installed playlist program runs on.
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}/lists")
foreach(playlist "songs;songs.m3u8;100000" "songs;million.m3u;1000003" "bad;bad.m3u8"
                 "tricky;tricky.m3u8" "dashes;dashes.m3u" "dashes;lists/dashes.m3u"
                 "fifo;fifo.m3u" "large;large.m3u")
  list(POP_FRONT playlist kind file)
  execute_process(COMMAND "${MAKE_PLAYLIST}" ${kind} "${DIR}/${file}" ${playlist}
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(WRITE "${DIR}/empty.m3u" "#EXTM3U\n# only comments\n\n")
