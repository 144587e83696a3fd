# mobloc_add_test(<name> [SOURCES <files...>] [LIBS <targets...>])
# One Qt Test executable holding one test class, registered with CTest under <name>; the
# sources default to <name>.cpp. Every test links the shared support (tests/support: byte
# files, error capture, folder snapshots); a test of a window adds mobloc_test_window_support
# to LIBS for the working folder, the dialog double and the window fixtures. GUI tests run on
# the offscreen platform. A test that gives the program no state folder of its own (the working
# folder does) finds one in the build folder, never the user's.
function(mobloc_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_SOURCES)
    set(ARG_SOURCES ${name}.cpp)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test mobloc_test_support ${ARG_LIBS} mobloc_warnings)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen;MOBLOC_SOURCE_DIR=${PROJECT_SOURCE_DIR};XDG_STATE_HOME=${PROJECT_BINARY_DIR}/test-state"
    TIMEOUT 600)
endfunction()
