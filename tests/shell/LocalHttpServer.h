#pragma once
// A small web server on the loopback interface for tests of downloads: answers each path with
// its own bytes (404 for others, nothing at all for a path marked silent), and keeps the
// requests it read.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>

class TLocalHttpServer {
public:
    QMap<QByteArray, QByteArray> answers; // path -> the whole answer, status line and all
    QList<QByteArray> silentPaths;
    QList<QByteArray> requests;

    TLocalHttpServer()
    {
        FServer.listen(QHostAddress::LocalHost);
        QObject::connect(&FServer, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = FServer.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] {
                    QByteArray &buffer = FBuffers[socket];
                    buffer += socket->readAll();
                    if (!buffer.contains("\r\n\r\n"))
                        return;
                    const QByteArray request = buffer;
                    buffer.clear();
                    requests.append(request);
                    const QByteArray path = request.split(' ').value(1);
                    if (silentPaths.contains(path))
                        return;
                    socket->write(answers.value(path, Answer("404 Not Found", "missing")));
                    socket->disconnectFromHost();
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
                    FBuffers.remove(socket);
                    socket->deleteLater();
                });
            }
        });
    }
    int Port() const { return FServer.serverPort(); }
    QByteArray Url(const QByteArray &path) const { return "http://127.0.0.1:" + QByteArray::number(Port()) + path; }

    static QByteArray Answer(const QByteArray &statusLine, const QByteArray &body, const QByteArray &extraHeaders = {})
    {
        return "HTTP/1.1 " + statusLine + "\r\nContent-Type: text/plain\r\nConnection: close\r\n" + extraHeaders
               + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    }

private:
    QMap<QTcpSocket *, QByteArray> FBuffers;
    QTcpServer FServer; // last: its sockets go before the buffers
};
