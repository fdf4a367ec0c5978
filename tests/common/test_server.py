#!/usr/bin/env python3
"""Small HTTP server for the updater's tests, bound to 127.0.0.1.

Serves the files of the folder given as the first argument. Special paths:
  /status/<code>      answers with that status and a short error page
  /stall...           sends the headers and part of a body, then sends nothing more
  /stall-headers...   accepts the request and never answers
  /redirect/<path>    302 to /<path>
  /redirect-to?to=<url>  302 to that absolute URL
  /chain/<n>/<path>   n redirects in a row, then /<path>
  /no-location        301 without a Location header
  /endless            200 with a body that never ends (sent as fast as possible)
  /trickle            200, then 2 bytes a second, never finishing
  /truncated          announces 1000 bytes, sends 500 and closes
  /slow/<path>        the file, 1 KiB every 50 ms
  /log                the request log (method, path, selected headers), one request a line
With --tls CERT KEY after the folder, serves https instead of http.
Prints the chosen port on the first line of stdout, then serves until killed.
"""
import http.server
import os
import socketserver
import sys
import ssl
import threading
import time
import urllib.parse

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else ".")
LOG = []
LOG_LOCK = threading.Lock()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):
        pass

    def record(self):
        with LOG_LOCK:
            LOG.append("%s %s ua=%s cache=%s pragma=%s" % (
                self.command, self.path, self.headers.get("User-Agent", ""),
                self.headers.get("Cache-Control", ""), self.headers.get("Pragma", "")))

    def send_body(self, code, body, head):
        self.send_response(code)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if not head:
            self.wfile.write(body)

    def answer(self, head):
        path = self.path.split("?", 1)[0]
        if path == "/log":
            with LOG_LOCK:
                body = ("\n".join(LOG) + "\n").encode()
            return self.send_body(200, body, head)
        self.record()
        if path.startswith("/status/"):
            code = int(path[len("/status/"):])
            if code in (204, 304):
                self.send_response(code)
                self.end_headers()
                return
            return self.send_body(code, b"<html><body>error page</body></html>", head)
        if path == "/redirect-to":
            query = urllib.parse.parse_qs(self.path.split("?", 1)[1])
            return self.redirect(302, query["to"][0])
        if path.startswith("/chain/"):
            rest = path[len("/chain/"):]
            count, target = rest.split("/", 1)
            count = int(count)
            return self.redirect(302, "/chain/%d/%s" % (count - 1, target) if count > 1 else "/" + target)
        if path == "/no-location":
            self.send_response(301)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if path == "/endless":
            self.send_response(200)
            self.end_headers()
            chunk = b"e" * 65536
            try:
                while True:
                    self.wfile.write(chunk)
            except OSError:
                pass
            self.close_connection = True
            return
        if path == "/trickle":
            self.send_response(200)
            self.send_header("Content-Length", "100000")
            self.end_headers()
            try:
                while True:
                    self.wfile.write(b"tt")
                    self.wfile.flush()
                    time.sleep(1)
            except OSError:
                pass
            self.close_connection = True
            return
        if path == "/truncated":
            self.send_response(200)
            self.send_header("Content-Length", "1000")
            self.end_headers()
            self.wfile.write(b"h" * 500)
            self.wfile.flush()
            self.close_connection = True
            return
        if path.startswith("/redirect/"):
            self.send_response(302)
            self.send_header("Location", "/" + path[len("/redirect/"):])
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if path.startswith("/stall-headers"):
            time.sleep(600)
            return
        if path.startswith("/stall"):
            self.send_response(200)
            self.send_header("Content-Length", "100000")
            self.end_headers()
            self.wfile.write(b"x")
            self.wfile.flush()
            time.sleep(600)
            return
        slow = path.startswith("/slow/")
        if slow:
            path = path[len("/slow"):]
        local = os.path.normpath(os.path.join(ROOT, urllib.parse.unquote(path).lstrip("/")))
        if not local.startswith(ROOT) or not os.path.isfile(local):
            return self.send_body(404, b"<html><body>not found</body></html>", head)
        with open(local, "rb") as f:
            body = f.read()
        if slow:
            self.send_response(200)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            try:
                for at in range(0, len(body), 1024):
                    self.wfile.write(body[at:at + 1024])
                    self.wfile.flush()
                    time.sleep(0.05)
            except OSError:
                pass
            return
        self.send_body(200, body, head)

    def redirect(self, code, location):
        self.send_response(code)
        self.send_header("Location", location)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def do_GET(self):
        self.answer(False)

    def do_HEAD(self):
        self.answer(True)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    server = Server(("127.0.0.1", 0), Handler)
    if "--tls" in sys.argv:
        at = sys.argv.index("--tls")
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(sys.argv[at + 1], sys.argv[at + 2])
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
