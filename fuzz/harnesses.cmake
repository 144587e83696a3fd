# What the libFuzzer build (fuzz/CMakeLists.txt) and the normal build's replay of the seed
# corpora (fuzz/replay/) share: the harnesses, found here by name (fuzz/<name>.cpp, its seeds
# in fuzz/corpus/<name>/), and the support library they link, which brings the data layers
# they test. The libraries mobloc_core, mobloc_tables, mobloc_script and mobloc_check and the
# target mobloc_warnings must exist before this is included.
set(mobloc_fuzz_dir ${CMAKE_CURRENT_LIST_DIR})
set(mobloc_fuzz_harnesses fuzz_check fuzz_code_page fuzz_comma_reader fuzz_script_store
  fuzz_spawn_line)

add_library(mobloc_fuzz_support STATIC
  ${mobloc_fuzz_dir}/fuzz_support.cpp ${mobloc_fuzz_dir}/fuzz_support.h
  ${mobloc_fuzz_dir}/field_model.cpp ${mobloc_fuzz_dir}/field_model.h)
target_include_directories(mobloc_fuzz_support PUBLIC ${mobloc_fuzz_dir})
target_link_libraries(mobloc_fuzz_support PUBLIC mobloc_check mobloc_core mobloc_tables
  mobloc_script Qt6::Core)
target_link_libraries(mobloc_fuzz_support PRIVATE mobloc_warnings)
