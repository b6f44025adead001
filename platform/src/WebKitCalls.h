#pragma once

#include <cstdint>

// WebKit's and GLib's development headers are not part of the platform; these
// are the calls the web page makes on the view wx created, as the libraries
// export them.
extern "C" {
typedef struct _GObject GObject;
typedef struct _GAsyncResult GAsyncResult;
typedef struct _GCancellable GCancellable;
typedef struct _WebKitWebView WebKitWebView;
typedef struct _WebKitJavascriptResult WebKitJavascriptResult;
typedef struct _GError
{
    std::uint32_t domain;
    int code;
    char* message;
} GError;
typedef void (*GAsyncReadyCallback)(GObject* source, GAsyncResult* result, void* data);

void webkit_web_view_run_javascript(WebKitWebView* view, const char* script, GCancellable* cancellable,
                                    GAsyncReadyCallback callback, void* data);
WebKitJavascriptResult* webkit_web_view_run_javascript_finish(WebKitWebView* view, GAsyncResult* result,
                                                              GError** error);
void webkit_javascript_result_unref(WebKitJavascriptResult* result);
void g_error_free(GError* error);
}
