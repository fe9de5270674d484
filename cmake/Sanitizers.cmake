# AddressSanitizer and UBSan for every target (KV_SANITIZE=ON, and always
# with KV_FUZZ=ON). Any undefined behaviour stops the process, so a test or a
# fuzz input that reaches it fails.
include_guard(GLOBAL)
set(KV_SAN_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
add_compile_options(${KV_SAN_FLAGS})
add_link_options(${KV_SAN_FLAGS})
