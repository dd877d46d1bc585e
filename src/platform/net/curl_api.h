// libcurl, opened when the first request or mail is made rather than when the game starts:
// binding it and the TLS libraries it pulls in was a fifth of the start-up time, for requests
// most runs never make.
#pragma once
#include <curl/curl.h>

#include <string>

#define CV_CURL_FUNCTIONS(X) \
    X(curl_global_init) \
    X(curl_easy_init) \
    X(curl_easy_cleanup) \
    X(curl_easy_setopt) \
    X(curl_easy_getinfo) \
    X(curl_easy_perform) \
    X(curl_easy_strerror) \
    X(curl_multi_init) \
    X(curl_multi_cleanup) \
    X(curl_multi_add_handle) \
    X(curl_multi_remove_handle) \
    X(curl_multi_perform) \
    X(curl_multi_info_read) \
    X(curl_slist_append) \
    X(curl_slist_free_all) \
    X(curl_mime_init) \
    X(curl_mime_free) \
    X(curl_mime_addpart) \
    X(curl_mime_data) \
    X(curl_mime_filedata) \
    X(curl_mime_type) \
    X(curl_mime_encoder)

// The functions this game calls, by their own names: `api->curl_easy_init()`.
struct CurlApi {
#define CV_CURL_POINTER(fn) decltype(&::fn) fn = nullptr;
    CV_CURL_FUNCTIONS(CV_CURL_POINTER)
#undef CV_CURL_POINTER

    // Opened and set up (curl_global_init) once; null, with the reason in `why`, when it cannot be.
    static const CurlApi* load(std::string& why);
};
