#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>

#include "Canvas.h"

// Where a TBlockingCanvas stops, shared by the test and the writing thread.
class TCanvasGate {
public:
    explicit TCanvasGate(int code) : Code(code) {}
    const int Code; // the code whose drawing waits for Release

    // Blocks until the canvas waits at the code; false if it did not get there within a minute.
    bool WaitUntilReached() {
        std::unique_lock<std::mutex> lock(FLock);
        return FChanged.wait_for(lock, std::chrono::minutes(1), [this] { return FReached; });
    }
    // Lets the canvas draw on, now and for good.
    void Release() {
        std::lock_guard<std::mutex> lock(FLock);
        FReleased = true;
        FChanged.notify_all();
    }
    // Called by the canvas before it draws the code.
    void Pass(int code) {
        if (code != Code)
            return;
        std::unique_lock<std::mutex> lock(FLock);
        FReached = true;
        FChanged.notify_all();
        FChanged.wait(lock, [this] { return FReleased; });
    }

private:
    std::mutex FLock;
    std::condition_variable FChanged;
    bool FReached = false;
    bool FReleased = false;
};

// A canvas that draws with another one but waits at its gate's code until the test releases it.
class TBlockingCanvas final : public Raskelt::IGlyphCanvas {
public:
    TBlockingCanvas(std::unique_ptr<Raskelt::IGlyphCanvas> inner, std::shared_ptr<TCanvasGate> gate)
        : FInner(std::move(inner)), FGate(std::move(gate)) {}

    Raskelt::TExtent Measure(int code) override { return FInner->Measure(code); }
    void ClearCell(int width, int height) override { FInner->ClearCell(width, height); }
    void DrawChar(int code) override {
        FGate->Pass(code);
        FInner->DrawChar(code);
    }
    bool IsInk(int x, int y) const override { return FInner->IsInk(x, y); }
    void ReadRow(int y, int width, unsigned char* ink) const override {
        FInner->ReadRow(y, width, ink);
    }
    bool HasChar(int code) const override { return FInner->HasChar(code); }
    Raskelt::TInkBox InkBox(int code) override { return FInner->InkBox(code); }
    Raskelt::TFont RenderedFont() const override { return FInner->RenderedFont(); }

private:
    std::unique_ptr<Raskelt::IGlyphCanvas> FInner;
    std::shared_ptr<TCanvasGate> FGate;
};
