# Makes one seed of the fuzz target from each example input set: the input data
# file, the marker line "----CPT----" and the cone-penetration file, the two
# files that the example's control file names.
#
# Variables: EXAMPLES_DIR, SEEDS_DIR.

cmake_minimum_required(VERSION 3.16)

# Record `index` (from 0) of the control file, without its trailing blanks.
function(control_record names_file index out)
  file(STRINGS ${names_file} records)
  list(GET records ${index} record)
  string(STRIP "${record}" record)
  set(${out} "${record}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${SEEDS_DIR})
file(MAKE_DIRECTORY ${SEEDS_DIR})
file(GLOB control_files ${EXAMPLES_DIR}/*/input/names.dat)
foreach(names_file ${control_files})
  get_filename_component(input_dir ${names_file} DIRECTORY)
  get_filename_component(example_dir ${input_dir} DIRECTORY)
  get_filename_component(example ${example_dir} NAME)
  control_record(${names_file} 4 data_name)
  control_record(${names_file} 7 cone_name)
  file(READ ${input_dir}/${data_name} data)
  file(READ ${input_dir}/${cone_name} cone)
  if(NOT data MATCHES "\n$")
    string(APPEND data "\n")
  endif()
  file(WRITE ${SEEDS_DIR}/${example} "${data}----CPT----\n${cone}")
endforeach()
