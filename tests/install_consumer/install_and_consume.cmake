# Installs the build tree into a scratch prefix, builds the consumer against the
# installed package alone, and runs an example input set through the consumer
# and through the installed host program; both must give the example's plot
# file.
#
# Variables: BUILD_DIR, WORK_DIR, CONSUMER_DIR, EXAMPLE_DIR, LIBDIR, SOVERSION,
# GENERATOR, CXX, BUILD_TYPE.

cmake_minimum_required(VERSION 3.16)

function(run_step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}):\n${output}")
  endif()
endfunction()

# Copies the example's input set into a fresh directory, runs `program` on
# it and compares the plot file with the expected one.
function(expect_example_plot program run_dir)
  file(MAKE_DIRECTORY ${run_dir})
  file(GLOB inputs ${EXAMPLE_DIR}/input/*)
  file(COPY ${inputs} DESTINATION ${run_dir})
  run_step("${program} on the example" ${program} ${run_dir})
  file(STRINGS ${EXAMPLE_DIR}/input/names.dat control_records)
  list(GET control_records 6 plot_name)
  string(STRIP "${plot_name}" plot_name)
  file(READ ${run_dir}/${plot_name} actual)
  file(READ ${EXAMPLE_DIR}/expected/${plot_name} expected)
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "${program}: ${run_dir}/${plot_name} differs from the example's expected plot file")
  endif()
endfunction()

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})

run_step("cmake --install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
foreach(installed include/quvar.h ${LIBDIR}/libquvar.so ${LIBDIR}/libquvar.so.${SOVERSION} bin/quvar)
  if(NOT EXISTS ${prefix}/${installed})
    message(FATAL_ERROR "the install lacks ${installed}")
  endif()
endforeach()

run_step("configuring the consumer" ${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${WORK_DIR}/consumer -G ${GENERATOR}
  -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=${BUILD_TYPE} -DCMAKE_PREFIX_PATH=${prefix})
run_step("building the consumer" ${CMAKE_COMMAND} --build ${WORK_DIR}/consumer)

expect_example_plot(${WORK_DIR}/consumer/quvar_consumer ${WORK_DIR}/run-consumer)
expect_example_plot(${prefix}/bin/quvar ${WORK_DIR}/run-host)
