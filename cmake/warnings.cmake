# Warnings every target of ours compiles with. -Wconversion matters here:
# the record is full of 16-bit and 8-bit fields, and a silent narrowing is a
# corrupted codeplug.
add_library(krv_warnings INTERFACE)
target_compile_options(krv_warnings INTERFACE
    -Wall -Wextra -Wshadow -Wconversion -Wsign-conversion -Wnon-virtual-dtor
    -Wold-style-cast -Woverloaded-virtual)
if(KRV_WARNINGS_AS_ERRORS)
    target_compile_options(krv_warnings INTERFACE -Werror)
endif()
