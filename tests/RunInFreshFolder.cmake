# Runs PROGRAM with a new empty folder as its working folder, removes the
# folder afterwards and fails when the program does:
#   cmake -DPROGRAM=<path> -P RunInFreshFolder.cmake
# What a run leaves in its working folder (FluidSynth's "file" driver writes
# fluidsynth.wav there) stays out of the source and build trees.
if(DEFINED ENV{TMPDIR} AND IS_DIRECTORY "$ENV{TMPDIR}")
  set(base "$ENV{TMPDIR}")
else()
  set(base "/tmp")
endif()
string(RANDOM LENGTH 12 suffix)
set(folder "${base}/lor_run_${suffix}")
file(MAKE_DIRECTORY "${folder}")
execute_process(COMMAND "${PROGRAM}" WORKING_DIRECTORY "${folder}" RESULT_VARIABLE result)
file(REMOVE_RECURSE "${folder}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ended with ${result}")
endif()
