// The browser has no libcurl to open: its web requests are the page's fetch
// (fetch_http_client.h), so this stands in for curl_library.cpp with nothing.
