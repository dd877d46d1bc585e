// Opens libcurl by the name it was built against and binds its functions.
#include "platform/net/curl_api.h"

#include <dlfcn.h>

// Makes the open-and-bind attempt once and keeps its outcome in function statics. Later calls copy
// the stored reason into `why`, empty on success, and return the same pointer or null, so a failed
// attempt is not retried.
const CurlApi* CurlApi::load(std::string& why) {
    static CurlApi api;
    static std::string failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        void* lib = dlopen(COURTVALE_SONAME_CURL, RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            const char* err = dlerror();
            failure = std::string("web requests are not available (") + (err ? err : COURTVALE_SONAME_CURL) + ")";
        } else {
            CurlApi loaded;
#define CV_CURL_BIND(fn)                                                              \
    loaded.fn = reinterpret_cast<decltype(&::fn)>(dlsym(lib, #fn));                   \
    if (!loaded.fn && failure.empty()) failure = "web requests are not available (no " #fn " in libcurl)";
            // Only the first missing symbol is named. Binding goes into `loaded`, so `api` is
            // assigned only when all of them resolved and curl_global_init succeeded.
            CV_CURL_FUNCTIONS(CV_CURL_BIND)
#undef CV_CURL_BIND
            if (failure.empty() && loaded.curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
                failure = "web requests are not available (libcurl did not start)";
            if (failure.empty()) api = loaded;
        }
    }
    why = failure;
    return failure.empty() ? &api : nullptr;
}
