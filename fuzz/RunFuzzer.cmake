# cmake -DFUZZER=<program> -DWORK=<folder> -DCORPUS=<folder> -DOPTIONS=<a;b> -P RunFuzzer.cmake
#
# Fuzzes from the inputs in CORPUS, starting each time from an empty WORK folder, where
# libFuzzer puts the inputs it finds: the run is the same every time, and CORPUS is only read.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${FUZZER}" ${OPTIONS} "${WORK}" "${CORPUS}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${FUZZER} failed (${status}); the input that failed is in the "
                        "working folder, named crash-, timeout- or oom-: commit it as a seed")
endif()
