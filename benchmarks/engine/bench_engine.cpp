// Request round trips through the whole host stack (feature, adapter on its
// thread, frame core, transport) against an emulated device that answers at
// once. Reports requests per second and the process CPU time (all threads)
// per request.

#include "benchmarks/common/BenchSupport.h"
#include "protocol/engine/RootFeature.h"
#include "protocol/emulation/TandemEmulationTransport.h"
#include "protocol/facade/TandemFacade.h"
#include "protocol/wire/CommandIds.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QList>

#include <memory>

using namespace Tandem;

namespace {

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

// depth requests in flight at a time; GetSupportedFeatures has a 39-byte
// answer.
void roundTrips(benchmark::State &state, FacadeConfig::AdapterKind kind, TD_CommandId command)
{
    Stack stack(kind);
    RootFeature *root = stack.facade->rootFeature();
    const int depth = int(state.range(0));
    const QByteArray params = command == TD_Root_Command_GetSupportedFeatures ? QByteArray(1, '\0') : QByteArray();

    const double cpuStart = BenchSupport::processCpuSeconds();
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
    const double cpu = BenchSupport::processCpuSeconds() - cpuStart;
    state.counters["requests/s"] = benchmark::Counter(double(requests), benchmark::Counter::kIsRate);
    state.counters["cpu_us/request"] = cpu * 1e6 / double(requests);
    state.SetItemsProcessed(requests);
}

void BM_SequentialVersion(benchmark::State &state)
{
    roundTrips(state, FacadeConfig::Sequential, TD_Root_Command_GetTandemVersion);
}
void BM_SequentialSupportedFeatures(benchmark::State &state)
{
    roundTrips(state, FacadeConfig::Sequential, TD_Root_Command_GetSupportedFeatures);
}
void BM_ConcurrentVersion(benchmark::State &state)
{
    roundTrips(state, FacadeConfig::Concurrent, TD_Root_Command_GetTandemVersion);
}

} // namespace

BENCHMARK(BM_SequentialVersion)->Arg(1)->Arg(8)->UseRealTime();
BENCHMARK(BM_SequentialSupportedFeatures)->Arg(1)->UseRealTime();
BENCHMARK(BM_ConcurrentVersion)->Arg(1)->Arg(8)->UseRealTime();

int main(int argc, char **argv)
{
    return BenchSupport::runWithApplication(argc, argv);
}
