// Request round trips through the whole host stack (feature, adapter on its
// thread, frame core, transport) against an emulated device that answers at
// once. Reports requests per second and the process CPU time (all threads)
// per request.

#include "protocol/engine/RootFeature.h"
#include "protocol/facade/TandemEmulationTransport.h"
#include "protocol/facade/TandemFacade.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QList>

#include <ctime>
#include <memory>

using namespace Tandem;

namespace {

double processCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

struct Stack
{
    explicit Stack(FacadeConfig::AdapterKind kind)
        : transport(std::make_shared<TandemEmulationTransport>(EmulatedDevices::keyboard()))
    {
        FacadeConfig config;
        config.adapterKind = kind;
        facade = std::make_unique<TandemFacade>(transport, config);
        facade->rootFeature()->openSession(1, TD_Root_ClientType_Dunmore).waitForFinished();
    }

    std::shared_ptr<TandemEmulationTransport> transport;
    std::unique_ptr<TandemFacade> facade;
};

// depth requests in flight at a time; command 5 is GetTandemVersion, 4 is
// GetSupportedFeatures (a 39-byte answer).
void roundTrips(benchmark::State &state, FacadeConfig::AdapterKind kind, TD_CommandId command)
{
    Stack stack(kind);
    RootFeature *root = stack.facade->rootFeature();
    const int depth = int(state.range(0));
    const QByteArray params = command == 4 ? QByteArray(1, '\0') : QByteArray();

    const double cpuStart = processCpuSeconds();
    qint64 requests = 0;
    for (auto _ : state) {
        QList<QFuture<QByteArray>> inFlight;
        for (int i = 0; i < depth; ++i)
            inFlight.append(root->sendRequest(command, params));
        for (auto &reply : inFlight) {
            reply.waitForFinished();
            benchmark::DoNotOptimize(reply.result());
        }
        requests += depth;
        // The facade relays the adapter's signals to this thread.
        if ((requests & 0x3FF) < depth)
            QCoreApplication::processEvents();
    }
    const double cpu = processCpuSeconds() - cpuStart;
    state.counters["requests/s"] = benchmark::Counter(double(requests), benchmark::Counter::kIsRate);
    state.counters["cpu_us/request"] = cpu * 1e6 / double(requests);
    state.SetItemsProcessed(requests);
}

void BM_SequentialVersion(benchmark::State &state)
{
    roundTrips(state, FacadeConfig::Sequential, 5);
}
void BM_SequentialSupportedFeatures(benchmark::State &state)
{
    roundTrips(state, FacadeConfig::Sequential, 4);
}
void BM_ConcurrentVersion(benchmark::State &state)
{
    roundTrips(state, FacadeConfig::Concurrent, 5);
}

} // namespace

BENCHMARK(BM_SequentialVersion)->Arg(1)->Arg(8)->UseRealTime();
BENCHMARK(BM_SequentialSupportedFeatures)->Arg(1)->UseRealTime();
BENCHMARK(BM_ConcurrentVersion)->Arg(1)->Arg(8)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
