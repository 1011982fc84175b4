/*
 * Start runs the depot reading on a worker thread that fills a list of its own, then queues
 * HandOver to the thread this object lives in. Only there does the shared depot change.
 */
#include "TDepotLoader.h"

#include <QMetaObject>

TDepotLoader::TDepotLoader(const TReadContext &context, TData &data, THandOver handOver, QString path,
                           QObject *parent)
    : QObject(parent), m_context(context), m_data(data), m_handOver(std::move(handOver)), m_path(std::move(path))
{
}

TDepotLoader::~TDepotLoader()
{
    // The worker uses this object's members, so it must end before they are destroyed.
    WaitForReading();
}

void TDepotLoader::Start()
{
    if (m_thread)
        return;
    const QString path = m_path;
    m_thread = QThread::create([this, path] {
        auto read = std::make_shared<TDepotList>();
        m_readFailed = !TDepot::ReadDepot(m_context, m_data, path, *read);
        // Queued, not blocking: the owner's thread may be waiting for this one, and a loader
        // destroyed meanwhile simply never receives the list.
        QMetaObject::invokeMethod(this, [this, read] { HandOver(read); }, Qt::QueuedConnection);
    });
    m_thread->setParent(this);
    m_thread->start();
}

void TDepotLoader::WaitForReading()
{
    if (m_thread)
        m_thread->wait();
}

void TDepotLoader::HandOver(const std::shared_ptr<TDepotList> &read)
{
    WaitForReading();
    for (auto &train : *read)
        m_data.Depot.push_back(std::move(train));
    read->clear();
    // Set before the callback and the signal, so both already see IsHandedOver as true.
    m_handedOver = true;
    if (m_handOver)
        m_handOver();
    Q_EMIT HandedOver();
}
