/*
 * Serves canned HTTP answers on the loopback interface at a port the system picks. Each
 * connection's bytes are gathered until the blank line that ends the headers, and its request line
 * is recorded. After the delay, the head and body go out with Connection: close. The answer uses
 * whatever response setResponse last stored when the delay ends, so a change made during a delay
 * affects pending answers.
 */
#pragma once

// A one-page HTTP server on 127.0.0.1 for the update checker's tests: it answers every request
// with the configured response, after an optional delay, optionally dripping the body.

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <chrono>
#include <memory>

namespace zemarill::testing {

struct CannedResponse {
    int status = 200;
    QByteArray contentType = "application/json";
    QByteArray body;
    std::chrono::milliseconds delay{0};
    // When set, the headers go at once and the body one byte per interval.
    std::chrono::milliseconds drip{0};
    // When false, no Content-Length header is sent, so the client can only find the body's end
    // when the connection closes.
    bool sendLength = true;
};

class LocalHttpServer {
public:
    LocalHttpServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { accept(); });
    }

    QString site() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    quint16 port() const { return m_server.serverPort(); }
    void setResponse(CannedResponse response) { m_response = std::move(response); }
    // The request lines seen so far ("GET /version.json HTTP/1.1").
    const QList<QByteArray> &requests() const { return m_requests; }

private:
    void accept()
    {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            // Shared with the handler so that bytes from several readyRead signals pile up;
            // headers that arrive in pieces are answered only once they are complete.
            auto received = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
                received->append(socket->readAll());
                const qsizetype end = received->indexOf("\r\n\r\n");
                // The property set below keeps a connection from being answered twice when more
                // bytes arrive after its headers.
                if (end < 0 || socket->property("answered").toBool())
                    return;
                socket->setProperty("answered", true);
                m_requests.append(received->left(received->indexOf("\r\n")));
                // The socket is the timer's context, so a client that disconnects and is deleted
                // during the delay gets no answer.
                QTimer::singleShot(m_response.delay, socket, [this, socket] { answer(socket); });
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void answer(QTcpSocket *socket)
    {
        const CannedResponse &r = m_response;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(r.status) + " Status\r\n";
        if (!r.contentType.isEmpty())
            head += "Content-Type: " + r.contentType + "\r\n";
        if (r.sendLength)
            head += "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n";
        head += "Connection: close\r\n\r\n";
        socket->write(head);
        if (r.drip.count() == 0) {
            socket->write(r.body);
            socket->disconnectFromHost();
            return;
        }
        auto *timer = new QTimer(socket);
        auto sent = std::make_shared<qsizetype>(0);
        // The body is copied into the handler, and sent counts the bytes already written. A
        // three-byte body with a 10 ms drip sends one byte at 10, 20 and 30 ms and disconnects at
        // 40 ms.
        QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, sent, body = r.body] {
            if (*sent >= body.size()) {
                timer->stop();
                socket->disconnectFromHost();
                return;
            }
            socket->write(body.sliced((*sent)++, 1));
        });
        timer->start(r.drip);
    }

    QTcpServer m_server;
    CannedResponse m_response;
    QList<QByteArray> m_requests;
};

} // namespace zemarill::testing
