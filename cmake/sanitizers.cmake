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
# The fuzz targets steer by the coverage of the code they feed, so with them
# every library is compiled with libFuzzer's coverage hooks too; only the fuzz
# targets link libFuzzer's own main.
if(KRV_FUZZ)
    target_compile_options(krv_sanitizers INTERFACE -fsanitize=fuzzer-no-link)
    target_link_options(krv_sanitizers INTERFACE -fsanitize=fuzzer-no-link)
endif()
