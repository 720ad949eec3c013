# Runs one fuzz target for a bounded, repeatable session: a fresh working corpus, a fixed seed,
# a fixed number of inputs (and a time cap), the committed seeds and regression inputs read
# first. A crash leaves its input in WORK/artifacts; keep it as a regression file.
foreach(var FUZZER WORK SEEDS REGRESSIONS DICT RUNS SECONDS)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "run_fuzzer.cmake: ${var} is not set")
    endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/corpus" "${WORK}/artifacts")

set(dirs "${WORK}/corpus" "${SEEDS}")
if(IS_DIRECTORY "${REGRESSIONS}")
    list(APPEND dirs "${REGRESSIONS}")
endif()
set(options -seed=1 -runs=${RUNS} -max_total_time=${SECONDS} -timeout=30 -rss_limit_mb=2048
            -print_final_stats=1 "-artifact_prefix=${WORK}/artifacts/")
if(EXISTS "${DICT}")
    list(APPEND options "-dict=${DICT}")
endif()

execute_process(COMMAND "${FUZZER}" ${options} ${dirs} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    file(GLOB found "${WORK}/artifacts/*")
    message(FATAL_ERROR "${FUZZER} failed (${status}); the input: ${found}\n"
                        "Keep it under ${REGRESSIONS}/ so the tests replay it.")
endif()
