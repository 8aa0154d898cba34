/*
 * Turns an address and a type into a shared, reference-counted load. load() joins a matching
 * operation or starts one with a job; update(), or a caller that waits, steps the job through
 * Locate, Read and Decode, and the result or error ends up in the operation's state. release() and
 * releaseObject() drop references, and the last one unloads the operation. The maps in Impl must
 * agree: entries holds the state, while byKey and byResult find it by request and by result. A
 * loader has to be registered before the job that needs it reaches Locate.
 */
#include "engine/assets/AssetCatalogue.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <tuple>

#include "engine/assets/AssetAddress.h"
#include "engine/assets/CatalogueIndex.h"
#include "engine/base/FileStamp.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// What makes two loads the same operation. A list load and a single load of one type differ in
// `all`, so they never share a result.
struct OpKey {
    std::string address;
    std::string subAsset;
    std::type_index type;
    bool all;
    bool operator<(const OpKey& o) const {
        return std::tie(address, subAsset, type, all) < std::tie(o.address, o.subAsset, o.type, o.all);
    }
};

std::string lowerExtension(std::string ext) {
    // The lambda takes unsigned char because tolower is undefined for negative char values.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    // Both "PNG" and ".png" become ".png"; an empty extension stays empty.
    if (!ext.empty() && ext.front() != '.') ext.insert(ext.begin(), '.');
    return ext;
}

std::vector<uint8_t> readFileBytes(const fs::path& path) {
    auto bytes = readWholeFile(path);
    if (!bytes) throw std::runtime_error("cannot read " + path.string());
    return std::move(*bytes);
}

std::string hex32(uint32_t v) {
    char buf[16];
    // Eight digits and the terminator fit in the buffer: 0x1F gives "0000001F".
    std::snprintf(buf, sizeof buf, "%08X", v);
    return buf;
}

// Keeps one throwing callback from stopping the ones after it in update().
void runGuarded(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::error(std::string("Completion callback threw: ") + e.what());
    }
}

}  // namespace

struct AssetCatalogue::Impl {
    // One load under way. Locate fills in file and loader; Read leaves bytes, baseObject or
    // madeAhead; Decode uses them up.
    struct Job {
        Job(std::shared_ptr<AsyncOperationState> s, LoadRequest r) : state(std::move(s)), request(std::move(r)) {}
        enum class Stage { Locate, Read, Decode };

        std::shared_ptr<AsyncOperationState> state;
        LoadRequest request;
        Stage stage = Stage::Locate;
        int delayFrames = 0;
        int delayFramesDone = 0;
        bool timed = false;
        double startedAt = 0;
        double readyAt = 0;
        // The three stages; load() adds the test delays on top.
        int totalSteps = 3;
        int stepsDone = 0;
        fs::path file;
        std::vector<uint8_t> bytes;
        std::shared_ptr<void> baseObject;  // loaders over a base type
        std::shared_ptr<void> madeAhead;   // the result, made from the file before the load
        ErasedLoader loader;
    };
    // A load over a base whose own load failed: it fails with the base's
    // message, which the base has logged already.
    struct BaseLoadFailed : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    struct Entry {
        std::shared_ptr<AsyncOperationState> state;
        std::string address;
        // Empty for operations from initialize() and createErased(), which no later load() can
        // join.
        std::optional<OpKey> key;
        // One per reference; a handle dropped without release leaves an expired one.
        std::vector<std::weak_ptr<HandleTicket>> tickets;
        bool permanent = false;
        // Loads this one holds (the base of a load over a base), released with it.
        std::vector<AsyncOperationHandle> dependencies;
        // References held by other operations' dependencies, not by callers.
        int internalReferences = 0;
    };
    // The kind of loader preferred, not required: findLoader() falls back to the other kind.
    enum class Want { Single, Many };

    AssetCatalogue* self = nullptr;
    fs::path explicitRoot;

    bool initDone = false;
    std::string initError;
    std::shared_ptr<CatalogueIndex> index;
    std::shared_ptr<AsyncOperationState> initOp;

    std::map<std::type_index, std::vector<ErasedLoader>> loaders;
    std::map<OpKey, std::shared_ptr<AsyncOperationState>> byKey;
    // Holds the states, so the raw pointers used as keys here and as values in byResult stay valid
    // while the entry exists.
    std::map<const AsyncOperationState*, Entry> entries;
    std::vector<std::shared_ptr<Job>> running;
    // Ordered by owner, not by address, so a pointer to a part of the result that shares its
    // ownership also finds the operation. The weak key does not keep the result alive.
    std::map<std::weak_ptr<const void>, const AsyncOperationState*, std::owner_less<std::weak_ptr<const void>>> byResult;
    std::vector<std::function<void()>> deferred;

    std::map<std::string, std::string> failures;
    std::map<std::string, int> delayFrames;
    std::map<std::string, double> delaySeconds;
    std::function<double()> now;

    std::map<std::string, int> fileReads;
    std::map<std::string, int> madeAhead;
    // Weak, so a resource lives as long as its users hold it and is read again after that.
    std::map<std::pair<std::string, std::type_index>, std::weak_ptr<void>> resources;

    fs::path root() const {
        // A built index fixes the root: a later change of the setting has no effect until reset().
        if (index) return index->root();
        if (!explicitRoot.empty()) return explicitRoot;
        return fs::path(Settings::global().getString("assets.root", AssetCatalogue::defaultRoot().string()));
    }

    void ensureInitialized() {
        if (!initDone) {
            // Set before the attempt, so a failed build is not tried again until reset(); later
            // loads fail with the stored error.
            initDone = true;
            try {
                index = CatalogueIndex::build(root());
            } catch (const std::exception& e) {
                initError = e.what();
                Log::error("Asset catalogue initialisation failed: " + initError);
            }
        }
        // Separate from the build because the operation may be created after a load has already
        // initialised the catalogue.
        if (initOp && !initOp->isDone()) {
            if (initError.empty())
                initOp->succeed(index->locator());
            else
                initOp->fail(initError);
        }
    }

    // Adds one ticket and one reference together; release() and releaseObject() take both away
    // again, so the two counts match.
    AsyncOperationHandle makeHandle(Entry& e) {
        auto ticket = std::make_shared<HandleTicket>();
        e.tickets.push_back(ticket);
        e.state->addReference();
        return AsyncOperationHandle(e.state, ticket);
    }

    // Picks a loader by type, then by kind, then by how closely it fits the extension. For
    // Want::Single, a catch-all with `single` beats a loader naming ".png" that has only `multi`,
    // because the kind is searched through all candidates first. The result is a copy, so a job
    // keeps its loader whatever is registered later.
    std::optional<ErasedLoader> findLoader(std::type_index type, const std::string& ext, Want want) const {
        auto it = loaders.find(type);
        if (it == loaders.end()) return std::nullopt;
        std::vector<const ErasedLoader*> candidates;
        // Loaders naming the extension first, then catch-alls; later registrations first.
        for (int pass = 0; pass < 2; ++pass) {
            for (auto l = it->second.rbegin(); l != it->second.rend(); ++l) {
                bool specific = !l->extensions.empty();
                if ((pass == 0) != specific) continue;
                if (specific && std::find(l->extensions.begin(), l->extensions.end(), ext) == l->extensions.end())
                    continue;
                candidates.push_back(&*l);
            }
        }
        auto first = [&](bool multi) -> const ErasedLoader* {
            for (const auto* c : candidates)
                if (multi ? bool(c->multi) : bool(c->single)) return c;
            return nullptr;
        };
        const ErasedLoader* chosen = want == Want::Many ? first(true) : first(false);
        // The other kind still serves: decode() wraps a single object into a list of one, or takes
        // the first of several.
        if (!chosen) chosen = want == Want::Many ? first(false) : first(true);
        if (!chosen) return std::nullopt;
        return *chosen;
    }

    double currentTime() const { return now(); }

    void updateProgress(Job& j, float partial = 0) {
        // `partial` is the finished share of the current step: with two delay frames there are 5
        // steps, so one step done gives 0.2.
        j.state->setProgress((static_cast<float>(j.stepsDone) + partial) / static_cast<float>(j.totalSteps));
    }

    void locate(Job& j) {
        ensureInitialized();
        const std::string& address = j.request.address;
        if (!initError.empty()) throw std::runtime_error("Asset catalogue is not initialised: " + initError);
        // Comes before the address and file checks, so a test can make an address fail even when
        // no such file exists.
        if (auto f = failures.find(address); f != failures.end()) throw std::runtime_error(f->second);
        auto rel = addressToRelativePath(address);
        if (!rel) throw std::runtime_error("Invalid asset address \"" + address + "\"");
        j.file = index->root() / *rel;
        std::error_code ec;
        if (!fs::is_regular_file(j.file, ec)) throw std::runtime_error("No asset at address \"" + address + "\"");
        // A checksum of 0 means that none is expected. Otherwise the whole bundle's content is
        // compared, so a change to another file of the bundle also fails this load.
        if (const auto* b = index->bundleOf(address); b && b->options->crc != 0) {
            uint32_t actual = index->contentChecksum(*b);
            if (actual != b->options->crc)
                throw std::runtime_error("Bundle \"" + b->name + "\" failed its checksum check (expected " +
                                         hex32(b->options->crc) + ", content has " + hex32(actual) +
                                         ") loading \"" + address + "\"");
        }
        // A sub-asset is found by name among many, so it asks for a multi loader just as a list
        // does.
        bool many = j.request.all || !j.request.subAsset.empty();
        std::string ext = lowerExtension(j.file.extension().string());
        auto loader = findLoader(j.request.elementType, ext, many ? Want::Many : Want::Single);
        // A list can be made from a single loader, but a sub-asset cannot: a single object carries
        // no name to match.
        if (!loader || (!j.request.subAsset.empty() && !loader->multi))
            throw std::runtime_error("No " + std::string(j.request.subAsset.empty() ? "" : "sub-asset ") +
                                     "loader for " + demangledTypeName(j.request.elementType) + " from \"" +
                                     ext + "\" files (\"" + address + "\")");
        j.loader = std::move(*loader);
    }

    // Ends in one of three ways: with the base object, with an object made ahead, or with the
    // file's bytes. decode() tells them apart by the loader and by madeAhead.
    void read(Job& j) {
        if (j.loader.multiOverBase) {
            readBase(j);
            return;
        }
        // A single object made ahead from the file as it is now stands in for
        // reading and decoding it.
        if (j.loader.ahead && j.loader.single && !j.request.all && j.request.subAsset.empty()) {
            j.madeAhead = j.loader.ahead(j.file);
            // A null from `ahead` is no error; the load goes on to read the file. The two outcomes
            // are counted apart, so an object made ahead does not show up in fileReadCount().
            if (j.madeAhead) {
                ++madeAhead[j.request.address];
                return;
            }
        }
        j.bytes = readFileBytes(j.file);
        ++fileReads[j.request.address];
    }

    // The base object of the same file, through the catalogue: shared with
    // every other load of it, finished now, held by this operation.
    void readBase(Job& j) {
        AsyncOperationHandle base =
            self->load(LoadRequest{j.request.address, std::string(), *j.loader.base, *j.loader.base, false, nullptr});
        // Marks the base's new reference as internal, so referenceCount() can leave it out.
        if (auto e = entries.find(base.state().get()); e != entries.end()) ++e->second.internalReferences;
        // Stored before the wait, so the reference is given back by unloadOperation() even when
        // the base fails.
        if (auto e = entries.find(j.state.get()); e != entries.end()) e->second.dependencies.push_back(base);
        // Runs the base to its end inside this step, skipping its test delays, because decode()
        // needs the finished object.
        base.waitForCompletion();
        if (base.status() != AsyncStatus::Succeeded) throw BaseLoadFailed(base.operationException());
        j.baseObject = base.resultObject();
    }

    void decode(Job& j) {
        const auto& req = j.request;
        // Moves the bytes out of the job, so decode() can run only once per job.
        AssetSource src{req.address, j.file, std::move(j.bytes), self};
        auto named = [&] {
            return j.loader.multiOverBase ? j.loader.multiOverBase(src, j.baseObject) : j.loader.multi(src);
        };
        const bool hasMulti = j.loader.multi || j.loader.multiOverBase;
        std::shared_ptr<void> result;
        // The order of the branches matters: a list or a sub-asset request is served before the
        // single-object cases, and an object made ahead is taken before a loader is called.
        if (req.all) {
            std::vector<std::shared_ptr<void>> items;
            if (hasMulti) {
                for (auto& n : named()) items.push_back(std::move(n.asset));
            } else {
                items.push_back(j.loader.single(src));
            }
            for (const auto& i : items)
                if (!i) throw std::runtime_error("the loader returned an empty sub-asset");
            // The request supplies makeList because only the caller's side knows the element type
            // behind the erased pointers.
            result = req.makeList(std::move(items));
        } else if (!req.subAsset.empty()) {
            // The loop does not stop at a match, so of several sub-assets with the same name the
            // last one wins.
            for (auto& n : named())
                if (n.name == req.subAsset) result = n.asset;
            if (!result) throw std::runtime_error("no sub-asset \"" + req.subAsset + "\"");
        } else if (j.madeAhead) {
            result = std::move(j.madeAhead);
        } else if (j.loader.single) {
            result = j.loader.single(src);
        } else {
            auto all = named();
            if (!all.empty()) result = all.front().asset;
        }
        if (!result) throw std::runtime_error("the loader returned nothing");
        j.state->succeed(std::move(result));
    }

    // One step of a load; `sync` skips the test delays.
    void step(Job& j, bool sync) {
        // An operation released in mid-load stays in `running` until the end of update(), so its
        // job can still arrive here.
        if (j.state->isDone() || j.state->unloaded()) return;
        if (!sync) {
            // Delay frames use up whole updates before Locate starts: with two of them, the stages
            // begin on the third update.
            if (j.delayFramesDone < j.delayFrames) {
                ++j.delayFramesDone;
                ++j.stepsDone;
                updateProgress(j);
                return;
            }
            if (j.timed) {
                double t = currentTime();
                if (t < j.readyAt) {
                    // The division is sound because load() sets `timed` only for a delay above
                    // zero. Half a second into a two-second delay gives a partial step of 0.25.
                    updateProgress(j, static_cast<float>((t - j.startedAt) / (j.readyAt - j.startedAt)));
                    return;
                }
                // The delay ends without a return, so Locate runs in the same update.
                j.timed = false;
                ++j.stepsDone;
            }
        }
        // Remembered for the handler below: errors from Read and Decode get the address put in
        // front, those from Locate go out as they are.
        auto stage = j.stage;
        try {
            switch (stage) {
                case Job::Stage::Locate: locate(j); j.stage = Job::Stage::Read; break;
                case Job::Stage::Read: read(j); j.stage = Job::Stage::Decode; break;
                // Returns at once, since decode() has already completed the state and no progress
                // is left to report.
                case Job::Stage::Decode: decode(j); return;
            }
            ++j.stepsDone;
            updateProgress(j);
        } catch (const BindError& e) {
            failJob(j, e.what());
        } catch (const BaseLoadFailed& e) {
            j.state->fail(e.what(), std::current_exception());
        } catch (const std::exception& e) {
            std::string msg = e.what();
            if (stage != Job::Stage::Locate) msg = "Failed to load \"" + j.request.address + "\": " + msg;
            failJob(j, msg);
        }
    }

    // Must be called from inside a catch block, because std::current_exception() picks up the
    // error being handled there.
    void failJob(Job& j, const std::string& message) {
        Log::error("Asset load failed: " + message);
        j.state->fail(message, std::current_exception());
    }

    void runToEnd(Job& j) {
        while (!j.state->isDone() && !j.state->unloaded()) step(j, true);
    }
};

AssetCatalogue::AssetCatalogue(fs::path root) : impl_(std::make_unique<Impl>()) {
    impl_->self = this;
    impl_->explicitRoot = std::move(root);
    // Installs the steady clock first, because load() reads the time for each new job.
    setTimeSource(nullptr);
    registerLoader<ByteAsset>([](const AssetSource& s) { return std::make_shared<ByteAsset>(s.bytes); });
    registerLoader<TextAsset>([](const AssetSource& s) { return std::make_shared<TextAsset>(TextAsset{s.text()}); });
    registerLoader<Json>([](const AssetSource& s) { return std::make_shared<Json>(parseJson(s.text(), s.address)); });
}

AssetCatalogue::~AssetCatalogue() {
    // Handles share the states and can outlive the catalogue, while the states were made with a
    // raw pointer to it.
    for (auto& [ptr, e] : impl_->entries) e.state->detach();
    if (impl_->initOp) impl_->initOp->detach();
}

AssetCatalogue& AssetCatalogue::global() {
    // Built on first use, so other static objects can call it without depending on the order of
    // initialisation.
    static AssetCatalogue catalogue;
    return catalogue;
}

// The program's build names its content folder (ENGINE_DEFAULT_ASSET_ROOT);
// without one, "assets" in the working directory.
fs::path AssetCatalogue::defaultRoot() {
#ifdef ENGINE_DEFAULT_ASSET_ROOT
    return fs::path(ENGINE_DEFAULT_ASSET_ROOT);
#else
    return fs::path("assets");
#endif
}

fs::path AssetCatalogue::root() const { return impl_->root(); }

// All callers share one operation. It is finished by update(), by a wait, or by the first load
// that reaches Locate.
AsyncHandle<ResourceLocator> AssetCatalogue::initialize() {
    if (!impl_->initOp) {
        impl_->initOp = std::make_shared<AsyncOperationState>(this, "initialize", typeid(ResourceLocator));
        auto& e = impl_->entries[impl_->initOp.get()];
        e.state = impl_->initOp;
        // Keeps the operation when its last handle is released, so a later call returns the same
        // one.
        e.permanent = true;
        Impl* impl = impl_.get();
        impl_->initOp->setCompleteNow([impl] { impl->ensureInitialized(); });
        // Initialised already by an earlier load: done at once.
        if (impl_->initDone) impl_->ensureInitialized();
    }
    return impl_->makeHandle(impl_->entries[impl_->initOp.get()]).as<ResourceLocator>();
}

// Only reports and never starts the build, unlike the bundle queries below.
bool AssetCatalogue::isInitialized() const { return impl_->initDone && impl_->initError.empty(); }

std::vector<std::shared_ptr<ResourceLocator>> AssetCatalogue::resourceLocators() const {
    if (!isInitialized()) return {};
    return {impl_->index->locator()};
}

// Maps the text of an address to a path without looking at the disk; isKnownAddress() adds that
// check.
std::optional<fs::path> AssetCatalogue::fileForAddress(const std::string& address) const {
    auto rel = addressToRelativePath(address);
    if (!rel) return std::nullopt;
    return root() / *rel;
}

bool AssetCatalogue::isKnownAddress(const std::string& address) const {
    auto file = fileForAddress(address);
    std::error_code ec;
    return file && fs::is_regular_file(*file, ec);
}

// Does no file work itself: it queues a job, and the work starts with the next update() or when
// someone waits on the handle.
AsyncOperationHandle AssetCatalogue::load(LoadRequest request) {
    auto& impl = *impl_;
    OpKey key{request.address, request.subAsset, request.elementType, request.all};
    if (auto it = impl.byKey.find(key); it != impl.byKey.end()) {
        const auto& st = it->second;
        // A failed operation is not joined, so asking again retries. The failed one stays in
        // entries for its remaining holders while byKey moves on to the new state.
        if (!(st->isDone() && st->status() == AsyncStatus::Failed)) return impl.makeHandle(impl.entries.at(st.get()));
    }
    auto state = std::make_shared<AsyncOperationState>(this, request.address, request.resultType);
    auto& entry = impl.entries[state.get()];
    entry.state = state;
    entry.address = request.address;
    entry.key = key;
    impl.byKey[key] = state;

    auto job = std::make_shared<Impl::Job>(state, std::move(request));
    const auto& address = job->request.address;
    // Delays are copied into the job here, so changing them later affects new loads only.
    if (auto d = impl.delayFrames.find(address); d != impl.delayFrames.end()) job->delayFrames = d->second;
    job->startedAt = impl.currentTime();
    if (auto d = impl.delaySeconds.find(address); d != impl.delaySeconds.end() && d->second > 0) {
        job->timed = true;
        job->readyAt = job->startedAt + d->second;
    }
    // For example, 2 delay frames and a timed delay make 3 + 2 + 1 = 6 steps.
    job->totalSteps = 3 + job->delayFrames + (job->timed ? 1 : 0);
    Impl* implPtr = impl_.get();
    // The job holds the state and the state holds this callback; a strong pointer here would close
    // a cycle and neither would be freed.
    std::weak_ptr<Impl::Job> weak = job;
    state->setCompleteNow([implPtr, weak] {
        if (auto j = weak.lock()) implPtr->runToEnd(*j);
    });
    impl.running.push_back(job);
    return impl.makeHandle(entry);
}

// Makes an operation without a job: update() never advances it, so whoever asked for it has to
// complete it through the handle's state.
AsyncOperationHandle AssetCatalogue::createErased(const std::string& name, std::type_index type) {
    auto state = std::make_shared<AsyncOperationState>(this, name, type);
    auto& entry = impl_->entries[state.get()];
    entry.state = state;
    entry.address = name;
    return impl_->makeHandle(entry);
}

void AssetCatalogue::release(const AsyncOperationHandle& handle) {
    if (!handle.valid()) {
        Log::error("AssetCatalogue: release of an invalid operation handle");
        return;
    }
    auto state = handle.state();
    handle.ticket()->released = true;
    auto it = impl_->entries.find(state.get());
    if (it == impl_->entries.end()) {
        // After unloading or reset() the catalogue no longer has an entry, and only the state's
        // own count is left to lower.
        state->dropReference();
        return;
    }
    auto& tickets = it->second.tickets;
    std::weak_ptr<HandleTicket> mine = handle.ticket();
    for (auto t = tickets.begin(); t != tickets.end(); ++t) {
        // Neither pointer coming before the other means the same ticket. Comparing owners also
        // works past expired tickets, which cannot be locked.
        if (!t->owner_before(mine) && !mine.owner_before(*t)) {
            tickets.erase(t);
            break;
        }
    }
    // The last reference unloads even a load still in progress; its job is then dropped by
    // update().
    if (state->dropReference() == 0 && !it->second.permanent) unloadOperation(*state);
}

void AssetCatalogue::releaseObject(const std::shared_ptr<const void>& object) {
    if (!object) {
        Log::error("AssetCatalogue: release of a null object");
        return;
    }
    // Finds the operation from the object alone, for callers that kept the result but not the
    // handle.
    auto found = impl_->byResult.find(std::weak_ptr<const void>(object));
    if (found == impl_->byResult.end()) {
        Log::error("AssetCatalogue: release of an object the catalogue does not know");
        return;
    }
    auto& entry = impl_->entries.at(found->second);
    auto state = entry.state;
    // Prefer a reference whose handles are all gone; else the oldest.
    auto& tickets = entry.tickets;
    // With tickets A (held), B (expired) and C (held), B is taken, so no live handle loses its
    // reference. If all are held, A goes and is marked released.
    auto pick = std::find_if(tickets.begin(), tickets.end(), [](const auto& t) { return t.expired(); });
    if (pick == tickets.end()) pick = tickets.begin();
    if (pick != tickets.end()) {
        if (auto t = pick->lock()) t->released = true;
        tickets.erase(pick);
    }
    if (state->dropReference() == 0 && !entry.permanent) unloadOperation(*state);
}

void AssetCatalogue::unloadOperation(AsyncOperationState& op) {
    auto it = impl_->entries.find(&op);
    if (it == impl_->entries.end()) return;
    // Taken out of the map before anything else happens, so nested releases cannot find a
    // half-removed entry. The local copy also keeps `op` alive to the end of the function.
    Impl::Entry entry = std::move(it->second);
    impl_->entries.erase(it);
    if (entry.key) {
        auto k = impl_->byKey.find(*entry.key);
        // After a retry, byKey may already point to a newer operation with the same key, which
        // must stay.
        if (k != impl_->byKey.end() && k->second.get() == &op) impl_->byKey.erase(k);
    }
    // Has to come before unload(), while the result is still there to serve as the key.
    if (op.result()) impl_->byResult.erase(std::weak_ptr<const void>(op.result()));
    entry.state->unload();
    for (AsyncOperationHandle& base : entry.dependencies) {
        if (!base.valid()) continue;
        // Lowered before release(), which may remove the base's entry altogether. Releasing a base
        // can in turn unload it and its own dependencies.
        if (auto e = impl_->entries.find(base.state().get()); e != impl_->entries.end())
            --e->second.internalReferences;
        release(base);
    }
}

void AssetCatalogue::noteSucceeded(AsyncOperationState& op) {
    // Makes the result known to releaseObject(); an operation that succeeds without an object can
    // be released by handle only.
    if (op.result()) impl_->byResult[std::weak_ptr<const void>(op.result())] = &op;
}

void AssetCatalogue::deferCallback(std::function<void()> fn) { impl_->deferred.push_back(std::move(fn)); }

// Runs the waiting callbacks, then moves each running job on by one step, so a load without delays
// takes three updates.
void AssetCatalogue::update() {
    auto& impl = *impl_;
    if (impl.initOp && !impl.initOp->isDone()) impl.ensureInitialized();
    // The list is taken out first: a callback that defers another one adds to the fresh list,
    // which runs on the next update.
    auto calls = std::move(impl.deferred);
    impl.deferred.clear();
    for (const auto& f : calls) runGuarded(f);
    // A copy, because a step can start further loads, such as a base, and these append to
    // `running` during the loop.
    auto jobs = impl.running;
    for (const auto& j : jobs) impl.step(*j, false);
    std::erase_if(impl.running, [](const auto& j) { return j->state->isDone() || j->state->unloaded(); });
}

void AssetCatalogue::registerErased(std::type_index type, ErasedLoader loader) {
    // Brought to the same form as the file extensions, since findLoader() compares them as plain
    // strings.
    for (auto& e : loader.extensions) e = lowerExtension(e);
    impl_->loaders[type].push_back(std::move(loader));
}

bool AssetCatalogue::hasLoader(std::type_index type) const { return impl_->loaders.count(type) != 0; }

// Files <root>/Resources/<path>.<any extension>, sorted; none for unsafe paths.
static std::vector<fs::path> resourceCandidates(const fs::path& resourcesRoot, const std::string& path) {
    std::vector<fs::path> candidates;
    if (!isPlainRelativePath(path)) return candidates;
    fs::path full = resourcesRoot / path;
    // The whole last part is kept, dots included: "ui/icon.big" matches "icon.big.png" but not
    // "icon.png".
    std::string stem = full.filename().string();
    std::error_code ec;
    // If the folder cannot be opened, the error code form gives an empty range instead of an
    // exception, and so no candidates.
    for (const auto& e : fs::directory_iterator(full.parent_path(), ec))
        if (e.is_regular_file() && e.path().stem().string() == stem) candidates.push_back(e.path());
    // Directory order is unspecified; sorting makes the first match the same from run to run.
    std::sort(candidates.begin(), candidates.end());
    return candidates;
}

std::optional<fs::path> AssetCatalogue::resourceFile(const std::string& path) const {
    auto candidates = resourceCandidates(resourcesRoot(), path);
    if (candidates.empty()) return std::nullopt;
    return candidates.front();
}

// Loads at once and outside the reference-counted operations: the caller's pointer alone keeps the
// object alive. The cache is keyed by path and type, so one file can be alive as several types.
std::shared_ptr<void> AssetCatalogue::loadResourceErased(const std::string& path, std::type_index type) {
    auto key = std::make_pair(path, type);
    if (auto it = impl_->resources.find(key); it != impl_->resources.end())
        if (auto alive = it->second.lock()) return alive;

    auto candidates = resourceCandidates(resourcesRoot(), path);
    for (const auto& file : candidates) {
        std::string ext = lowerExtension(file.extension().string());
        auto loader = impl_->findLoader(type, ext, Impl::Want::Single);
        // A file no loader accepts is passed over, but the first accepted file decides: if it
        // fails, the error is logged and the remaining candidates are not tried.
        if (!loader) continue;
        try {
            AssetSource src{"Resources/" + path + file.extension().string(), file, readFileBytes(file), this};
            std::shared_ptr<void> result;
            if (loader->single) {
                result = loader->single(src);
            } else {
                auto named = loader->multi(src);
                if (!named.empty()) result = named.front().asset;
            }
            if (!result) throw std::runtime_error("the loader returned nothing");
            impl_->resources[key] = result;
            return result;
        } catch (const std::exception& e) {
            Log::error("Failed to load resource \"" + path + "\": " + e.what());
            return nullptr;
        }
    }
    Log::warning("Resource not found: " + path + " (" + demangledTypeName(type) + ")");
    return nullptr;
}

// Adds up all operations on the address, whatever their type, without references held by other
// loads: two caller handles and one dependent load count as 2.
int AssetCatalogue::referenceCount(const std::string& address) const {
    int n = 0;
    for (const auto& [ptr, e] : impl_->entries)
        if (!e.permanent && e.address == address) n += e.state->referenceCount() - e.internalReferences;
    return n;
}

// Unlike referenceCount(), this also counts internal references, so a base held only by another
// load is loaded.
bool AssetCatalogue::isLoaded(const std::string& address) const {
    for (const auto& [ptr, e] : impl_->entries)
        if (!e.permanent && e.address == address && e.state->status() == AsyncStatus::Succeeded &&
            e.state->referenceCount() > 0)
            return true;
    return false;
}

int AssetCatalogue::fileReadCount(const std::string& address) const {
    auto it = impl_->fileReads.find(address);
    return it == impl_->fileReads.end() ? 0 : it->second;
}

int AssetCatalogue::madeAheadCount(const std::string& address) const {
    auto it = impl_->madeAhead.find(address);
    return it == impl_->madeAhead.end() ? 0 : it->second;
}

// Leaves out the initialisation; failed operations count until their last handle is released.
std::size_t AssetCatalogue::operationCount() const {
    std::size_t n = 0;
    for (const auto& [ptr, e] : impl_->entries)
        if (!e.permanent) ++n;
    return n;
}

std::vector<std::string> AssetCatalogue::bundleNames() const {
    // The bundle queries build the index on demand; if that failed, there is no index and the
    // answer is empty.
    impl_->ensureInitialized();
    std::vector<std::string> names;
    if (impl_->index)
        for (const auto& b : impl_->index->bundles()) names.push_back(b.name);
    return names;
}

std::shared_ptr<BundleRequestOptions> AssetCatalogue::bundleOptions(const std::string& bundle) const {
    impl_->ensureInitialized();
    const auto* b = impl_->index ? impl_->index->bundle(bundle) : nullptr;
    // Hands out the shared options themselves, so a checksum changed by the caller is what
    // locate() compares next.
    return b ? b->options : nullptr;
}

uint32_t AssetCatalogue::bundleContentChecksum(const std::string& bundle) const {
    impl_->ensureInitialized();
    const auto* b = impl_->index ? impl_->index->bundle(bundle) : nullptr;
    // Throws rather than returning 0, which could not be told from a real checksum.
    if (!b) throw std::invalid_argument("unknown bundle \"" + bundle + "\"");
    return impl_->index->contentChecksum(*b);
}

std::string AssetCatalogue::bundleOf(const std::string& address) const {
    impl_->ensureInitialized();
    const auto* b = impl_->index ? impl_->index->bundleOf(address) : nullptr;
    return b ? b->name : std::string();
}

// Read when a job reaches Locate, so it also hits loads already queued, but not those past that
// stage.
void AssetCatalogue::setFailure(const std::string& address, const std::string& message) {
    impl_->failures[address] = message;
}

void AssetCatalogue::setDelayFrames(const std::string& address, int frames) {
    impl_->delayFrames[address] = std::max(0, frames);
}

void AssetCatalogue::setDelaySeconds(const std::string& address, double seconds) {
    // Zero or a negative value means no delay, because load() tests for more than 0.
    impl_->delaySeconds[address] = seconds;
}

void AssetCatalogue::clearTestControls() {
    impl_->failures.clear();
    impl_->delayFrames.clear();
    impl_->delaySeconds.clear();
}

// Returns to the state before initialisation, but keeps the registered loaders, the explicit root
// and the time source.
void AssetCatalogue::reset() {
    auto& impl = *impl_;
    // Moved aside so that the map is already empty while the states unload; a handle released
    // afterwards finds no entry and just lowers its count.
    auto entries = std::move(impl.entries);
    impl.entries.clear();
    for (auto& [ptr, e] : entries) e.state->unload();
    if (impl.initOp) impl.initOp->unload();
    impl.initOp.reset();
    impl.initDone = false;
    impl.initError.clear();
    impl.index.reset();
    impl.byKey.clear();
    impl.byResult.clear();
    // Frees the jobs, so the weak pointers in the completion callbacks no longer lock and a late
    // wait starts no work.
    impl.running.clear();
    impl.deferred.clear();
    impl.fileReads.clear();
    impl.madeAhead.clear();
    impl.resources.clear();
    clearTestControls();
}

void AssetCatalogue::setTimeSource(std::function<double()> now) {
    if (now) {
        impl_->now = std::move(now);
        return;
    }
    // The default clock counts from this call, so it starts near zero and never runs backwards.
    auto start = std::chrono::steady_clock::now();
    impl_->now = [start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
}

}  // namespace engine
