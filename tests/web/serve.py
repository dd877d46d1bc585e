#!/usr/bin/env python3
"""Serves the web build's folder: gzip for browsers that accept it (as any web host would), the
wasm type browsers need to compile while downloading, and no caching, so a rebuild shows at once.

usage: serve.py FOLDER PORT [HOST]   (HOST 127.0.0.1 by default; 0.0.0.0 for a phone on the LAN)
"""
import gzip
import http.server
import os
import sys
import threading

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
         ".data": "application/octet-stream", ".json": "application/json", ".png": "image/png"}


def make_handler(root):
    cache = {}
    lock = threading.Lock()

    def compressed(path, stamp):
        with lock:
            hit = cache.get(path)
            if hit and hit[0] == stamp:
                return hit[1]
        with open(path, "rb") as f:
            data = gzip.compress(f.read(), compresslevel=9)
        with lock:
            cache[path] = (stamp, data)
        return data

    class Handler(http.server.BaseHTTPRequestHandler):
        def log_message(self, fmt, *args):
            pass

        def do_GET(self):
            name = self.path.split("?", 1)[0].split("#", 1)[0]
            if name.endswith("/"):
                name += "index.html"
            rel = os.path.normpath(name.lstrip("/"))
            path = os.path.join(root, rel)
            if rel.startswith("..") or os.path.isabs(rel) or not os.path.isfile(path):
                self.send_error(404)
                return
            st = os.stat(path)
            ext = os.path.splitext(path)[1]
            gz = "gzip" in self.headers.get("Accept-Encoding", "")
            if gz:
                body = compressed(path, (st.st_mtime_ns, st.st_size))
            else:
                with open(path, "rb") as f:
                    body = f.read()
            self.send_response(200)
            self.send_header("Content-Type", TYPES.get(ext, "application/octet-stream"))
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Cache-Control", "no-cache")
            # Cross-origin isolation: the game's threads need SharedArrayBuffer.
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
            if gz:
                self.send_header("Content-Encoding", "gzip")
            self.end_headers()
            self.wfile.write(body)

    return Handler


def main():
    if len(sys.argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    root, port = os.path.abspath(sys.argv[1]), int(sys.argv[2])
    host = sys.argv[3] if len(sys.argv) > 3 else "127.0.0.1"
    server = http.server.ThreadingHTTPServer((host, port), make_handler(root))
    print(f"serving {root} on http://{host}:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
