# Runs PROGRAM with a new empty folder as its working folder, and as its
# home, the home of its side files, of the desktop's data and settings and
# its runtime folder; removes the folder afterwards and fails when the
# program does:
#   cmake -DPROGRAM=<path> -P RunInFreshFolder.cmake
# What a run leaves in its working folder (FluidSynth's "file" driver writes
# fluidsynth.wav there) stays out of the source and build trees, and no two
# runs share a file.
if(DEFINED ENV{TMPDIR} AND IS_DIRECTORY "$ENV{TMPDIR}")
  set(base "$ENV{TMPDIR}")
else()
  set(base "/tmp")
endif()
string(RANDOM LENGTH 12 suffix)
set(folder "${base}/lor_run_${suffix}")
file(MAKE_DIRECTORY "${folder}/data" "${folder}/xdg-data" "${folder}/xdg-config" "${folder}/runtime")
# The runtime folder must be private, or the toolkit passes it over.
file(CHMOD "${folder}/runtime" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(ENV{HOME} "${folder}")
set(ENV{XDG_RUNTIME_DIR} "${folder}/runtime")
set(ENV{LOR_DATA_DIR} "${folder}/data")
set(ENV{XDG_DATA_HOME} "${folder}/xdg-data")
set(ENV{XDG_CONFIG_HOME} "${folder}/xdg-config")
execute_process(COMMAND "${PROGRAM}" WORKING_DIRECTORY "${folder}" RESULT_VARIABLE result)
file(REMOVE_RECURSE "${folder}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ended with ${result}")
endif()
