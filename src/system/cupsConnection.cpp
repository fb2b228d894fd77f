#include "system/cupsConnection.h"

CupsConnection::CupsConnection()
{
    m_http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, ConnectMs, nullptr);
    if (m_http)
        httpSetTimeout(m_http, AnswerSeconds, &CupsConnection::onTimeout, this);
}

CupsConnection::~CupsConnection()
{
    if (m_http)
        httpClose(m_http);
}

int CupsConnection::onTimeout(http_t*, void* self)
{
    // Give up at the first timeout: a server that has not answered by now is
    // not going to.
    static_cast<CupsConnection*>(self)->m_timedOut = true;
    return 0;
}
