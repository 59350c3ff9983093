#pragma once
// A window as a page sees it, recording what the page asks of it: popups, questions and jobs.
// Tests derive from it to record a job their own way.
#include "PageContext.h"

#include <QList>
#include <QStringList>

class TFakePageContext : public IPageContext {
public:
    struct TJob {
        TReqSet Items;
        int32_t FirstInterval;
        bool Saving;
    };

    bool InitialScan() const override { return initialScan; }
    bool SettingsEditByUser() const override { return edited; }
    void SetSettingsEditByUser(bool value) override { edited = value; }
    void ShowInformation(const QString &text) override { messages << text; }
    void ShowInformationTitled(const QString &text, const QString &) override { messages << text; }
    void Ask(TPageQuestion, const QString &question) override { questions << question; }
    void StartSave(TReqSet job, int32_t firstInterval) override { jobs.append({job, firstInterval, true}); }
    void StartRead(TReqSet job, int32_t firstInterval) override { jobs.append({job, firstInterval, false}); }
    void SetBusy(bool) override {}
    bool SelectedLinkOpen() const override { return linkOpen; }
    void SendSentence(const QString &) override {}
    void AppendConnectionStatus(const QString &) override {}

    bool initialScan = false;
    bool edited = false;
    bool linkOpen = true;
    QStringList messages;
    QStringList questions;
    QList<TJob> jobs;
};
