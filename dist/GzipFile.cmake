# cmake -DIN=FILE -DOUT=FILE.gz -P GzipFile.cmake: gzip without a name or time stamp, so that
# packages built from the same sources hold the same bytes.
execute_process(COMMAND gzip -9 -n -c "${IN}" OUTPUT_FILE "${OUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE "${OUT}")
  message(FATAL_ERROR "gzip ${IN} failed: ${status}")
endif()
