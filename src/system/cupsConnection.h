#pragma once

#include <cups/cups.h>

// A connection to the print server that never waits long: it is made within
// ConnectMs and every answer must come within AnswerSeconds, else the call
// fails. libcups' default connection waits for ever on a server that accepts
// and never answers; the program talks to the server only through these.
class CupsConnection
{
public:
    static constexpr int ConnectMs = 2000;
    static constexpr double AnswerSeconds = 2.5;

    // To the server libcups is pointed at (CUPS_SERVER, client.conf, or the
    // local scheduler).
    CupsConnection();
    ~CupsConnection();
    CupsConnection(const CupsConnection&) = delete;
    CupsConnection& operator=(const CupsConnection&) = delete;

    // Null when the server could not be reached.
    http_t* get() const { return m_http; }
    explicit operator bool() const { return m_http != nullptr; }
    // Whether a call on this connection gave up waiting for an answer.
    bool timedOut() const { return m_timedOut; }

private:
    static int onTimeout(http_t* http, void* self);

    http_t* m_http = nullptr;
    bool m_timedOut = false;
};
