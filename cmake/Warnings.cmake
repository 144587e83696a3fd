# The compile settings of the project's own code, carried by the interface target
# mobloc_warnings that every target of src/, tests/, bench/ and fuzz/ links: strict warnings
# and explicit text encodings. Warnings are errors only with MOBLOC_WERROR, which CI turns on
# (scripts/test passes it): a newer compiler's new warnings do not break a user's build.
add_library(mobloc_warnings INTERFACE)
target_compile_options(mobloc_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
  $<$<BOOL:${MOBLOC_WERROR}>:-Werror>)
target_compile_definitions(mobloc_warnings INTERFACE
  QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_URL_CAST_FROM_STRING
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)

# The sanitizers apply to everything compiled and linked, Qt's moc output included.
if(MOBLOC_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
