#!/usr/bin/env python3
"""Small media servers for the network tests, on 127.0.0.1 only.

Prints "port <number>" once it listens (or sends), then serves until it is done or its
lifetime ends. Modes:
  http-cut FILE BYTES            MPEG-TS over HTTP, the connection closed after BYTES
  http-stall FILE BYTES SECONDS  BYTES, then nothing for SECONDS (socket open), then the rest
  http-404                       every request answered "404 Not Found"
  http-garbage                   every request answered with bytes that are no HTTP
  rtsp-end FILE SECONDS          RTSP with RTP interleaved on TCP, closed after SECONDS of play
  rtp-stop FILE PORT SECONDS     RTP/UDP to 127.0.0.1:PORT for SECONDS, then it ends
The process ends after 40 s, or MARDEL_SERVER_LIFETIME seconds.
"""
import os
import socket
import sys
import threading
import time

HOST = "127.0.0.1"
# seconds; the process ends then, whatever happens (MARDEL_SERVER_LIFETIME for long runs)
LIFETIME = float(os.environ.get("MARDEL_SERVER_LIFETIME", "40"))
PACKET = 7 * 188  # TS packets per RTP packet


def announce(port):
    print("port %d" % port, flush=True)


def listener():
    sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    sock.bind((HOST, 0))
    sock.listen(4)
    announce(sock.getsockname()[1])
    return sock


def read_request(conn):
    data = b""
    while b"\r\n\r\n" not in data:
        chunk = conn.recv(4096)
        if not chunk:
            return None
        data += chunk
    return data


def serve_http(handler):
    sock = listener()
    while True:
        conn, _ = sock.accept()
        conn.settimeout(LIFETIME)
        threading.Thread(target=handler, args=(conn,), daemon=True).start()


def send_quietly(conn, data):
    try:
        conn.sendall(data)
        return True
    except OSError:
        return False


TS_HEADERS = b"HTTP/1.0 200 OK\r\nContent-Type: video/MP2T\r\nConnection: close\r\n\r\n"


def http_cut(path, cut):
    body = open(path, "rb").read()[:cut]

    def handle(conn):
        if read_request(conn) is not None:
            send_quietly(conn, TS_HEADERS + body)
        conn.close()

    serve_http(handle)


def http_stall(path, first, seconds):
    body = open(path, "rb").read()

    def handle(conn):
        if read_request(conn) is not None and send_quietly(conn, TS_HEADERS + body[:first]):
            time.sleep(seconds)
            send_quietly(conn, body[first:])
        conn.close()

    serve_http(handle)


def http_answer(answer):
    def handle(conn):
        if read_request(conn) is not None:
            send_quietly(conn, answer)
        conn.close()

    serve_http(handle)


class Pacer:
    """RTP packets of the clip at its own rate: size / duration bytes a second."""

    def __init__(self, path, duration):
        self.data = open(path, "rb").read()
        self.rate = len(self.data) / duration
        self.seq = 0

    def packets(self, seconds):
        start = time.monotonic()
        offset = 0
        while offset < len(self.data):
            due = start + offset / self.rate
            now = time.monotonic()
            if now - start >= seconds:
                return
            if due > now:
                time.sleep(due - now)
            elapsed = time.monotonic() - start
            stamp = int(elapsed * 90000) & 0xFFFFFFFF
            header = bytes([0x80, 33, (self.seq >> 8) & 0xFF, self.seq & 0xFF])
            header += stamp.to_bytes(4, "big") + (0x4D415244).to_bytes(4, "big")
            self.seq = (self.seq + 1) & 0xFFFF
            yield header + self.data[offset:offset + PACKET]
            offset += PACKET


def rtsp_end(path, seconds, duration):
    sock = listener()
    port = sock.getsockname()[1]
    conn, _ = sock.accept()
    conn.settimeout(LIFETIME)
    lock = threading.Lock()
    pacer = Pacer(path, duration)
    base = "rtsp://%s:%d/clip.ts" % (HOST, port)
    sdp = ("v=0\r\no=- 1 1 IN IP4 %s\r\ns=clip\r\nc=IN IP4 %s\r\nt=0 0\r\n"
           "m=video 0 RTP/AVP 33\r\na=rtpmap:33 MP2T/90000\r\na=control:track1\r\n"
           % (HOST, HOST)).encode()

    def stream():
        for packet in pacer.packets(seconds):
            with lock:
                if not send_quietly(conn, b"$\x00" + len(packet).to_bytes(2, "big") + packet):
                    return
        # The server goes away mid-play: the connection closes without a word.
        conn.shutdown(socket.SHUT_RDWR)
        conn.close()

    buffered = b""
    while True:
        try:
            chunk = conn.recv(4096)
        except OSError:
            return
        if not chunk:
            return
        buffered += chunk
        while b"\r\n\r\n" in buffered:
            request, buffered = buffered.split(b"\r\n\r\n", 1)
            lines = request.decode("latin-1").split("\r\n")
            method = lines[0].split(" ")[0]
            cseq = next((l.split(":", 1)[1].strip() for l in lines if l.lower().startswith("cseq")), "0")
            extra = ""
            body = b""
            if method == "OPTIONS":
                extra = "Public: OPTIONS, DESCRIBE, SETUP, PLAY, TEARDOWN, GET_PARAMETER\r\n"
            elif method == "DESCRIBE":
                body = sdp
                extra = "Content-Base: %s/\r\nContent-Type: application/sdp\r\n" % base
            elif method == "SETUP":
                extra = "Transport: RTP/AVP/TCP;unicast;interleaved=0-1\r\nSession: 4d415244\r\n"
            elif method == "PLAY":
                extra = "Session: 4d415244\r\nRange: npt=0.000-\r\n"
            reply = "RTSP/1.0 200 OK\r\nCSeq: %s\r\n%sContent-Length: %d\r\n\r\n" % (
                cseq, extra, len(body))
            with lock:
                send_quietly(conn, reply.encode() + body)
            if method == "PLAY":
                threading.Thread(target=stream, daemon=True).start()


def rtp_stop(path, port, seconds, duration):
    sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    sock.bind((HOST, 0))
    announce(sock.getsockname()[1])
    for packet in Pacer(path, duration).packets(seconds):
        sock.sendto(packet, (HOST, port))


def main(argv):
    threading.Timer(LIFETIME, lambda: os._exit(0)).start()
    mode = argv[1]
    duration = float(os.environ.get("MARDEL_CLIP_SECONDS", "10"))
    if mode == "http-cut":
        http_cut(argv[2], int(argv[3]))
    elif mode == "http-stall":
        http_stall(argv[2], int(argv[3]), float(argv[4]))
    elif mode == "http-404":
        http_answer(b"HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found")
    elif mode == "http-garbage":
        http_answer(bytes(range(256)) * 64)
    elif mode == "rtsp-end":
        rtsp_end(argv[2], float(argv[3]), duration)
    elif mode == "rtp-stop":
        rtp_stop(argv[2], int(argv[3]), float(argv[4]), duration)
    else:
        sys.exit("unknown mode " + mode)
    os._exit(0)


if __name__ == "__main__":
    main(sys.argv)
