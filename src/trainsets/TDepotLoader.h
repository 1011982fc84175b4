#pragma once

#include "TDepot.h"

#include <QObject>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>

// Reads the depot file on a worker thread, once. The trainsets are kept in a list of the loader's
// until the hand-over, which runs on the thread that owns the loader: only there do they become the
// store's depot, and then the caller's refresh (the depot list's LoadMagazine) runs.
class TDepotLoader : public QObject
{
    Q_OBJECT
public:
    using THandOver = std::function<void()>;
    // path: the depot file to read; empty for the launcher's own (with its fall-backs).
    // data: the store whose catalogue the vehicles are matched with and whose depot receives them.
    TDepotLoader(const TReadContext &context, TData &data, THandOver handOver = {}, QString path = {},
                 QObject *parent = nullptr);
    ~TDepotLoader() override; // waits for the reading; a hand-over not yet run is dropped

    void Start();
    // Waits until the worker has finished reading (the hand-over may still be queued).
    void WaitForReading();
    bool IsHandedOver() const { return m_handedOver; }
    // The depot file exists but could not be read; known once the reading has finished.
    bool ReadFailed() const { return m_readFailed; }

Q_SIGNALS:
    void HandedOver();

private:
    void HandOver(const std::shared_ptr<TDepotList> &read);

    TReadContext m_context;
    TData &m_data;
    THandOver m_handOver;
    QString m_path;
    QThread *m_thread = nullptr;
    bool m_handedOver = false;
    std::atomic<bool> m_readFailed = false;
};
