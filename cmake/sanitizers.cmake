# Address and undefined-behaviour sanitizers, with libstdc++'s own bounds
# assertions, for the CI run of the core: they turn a stray index into a
# report instead of a quiet wrong byte.
add_library(krv_sanitizers INTERFACE)
if(KRV_SANITIZE)
    target_compile_options(krv_sanitizers INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=undefined
        -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS)
    target_link_options(krv_sanitizers INTERFACE -fsanitize=address,undefined)
endif()
