// The editable grid: a click opens a cell at once, Tab / Shift+Tab and Shift+arrows move the
// editor (to another row, which then is the selected one), the host forbids columns and marks
// date columns, and hears of keys and clicks through handlers of its own (CellKeyDown2,
// CellClick2) and of the list's opening through Open.
#pragma once

#include "listbase.h"

#include <QList>
#include <QString>

#include <functional>

class ListBoxModificabili : public ListBase
{
    Q_OBJECT

public:
    // True when the host has handled the key, which then goes no further.
    using CellKeyDown2Handler = std::function<bool(int row, int column, const QString &key)>;
    // Handed back as the click's result: true keeps the list from handling the click further.
    using CellClick2Handler = std::function<bool(int row, int column, int x, int y)>;

    explicit ListBoxModificabili(QWidget *parent = nullptr);

    // Date columns, then forbidden columns: each a list of column indexes separated by ",", or
    // empty for none. A field that does not start with a number counts as column 0.
    virtual void SettaggioParametri(const QString &dateColumns, const QString &forbiddenColumns);
    // Opens (row, column) for editing; a cell outside the list is answered with a message.
    virtual void SelezionaUltimaRIgaInserita(int row, int column);
    // Opens (row, column) with its whole text selected, so that typing replaces it, and gives
    // the list's window the activation back (after a choice made in another window).
    void openWithTextSelected(int row, int column);

    void setCellKeyDown2Handler(CellKeyDown2Handler handler) { m_keyHandler = std::move(handler); }
    void setCellClick2Handler(CellClick2Handler handler) { m_clickHandler = std::move(handler); }

    // The input mask of a date column's editor.
    static QString dateMask();

signals:
    // The list has opened (first shown), after its row height is set.
    void Open();

protected:
    bool CellClick(int row, int column, int x, int y) override;
    bool CellKeyDown(int row, int column, const QString &key,
                     Qt::KeyboardModifiers modifiers) override;
    void editorOpened(QLineEdit *editor, int row, int column) override;
    void showEvent(QShowEvent *event) override;

private:
    bool ControllaSeVietata(int column) const;
    bool ControllaSeData(int column) const;
    // Forbidden by the host, or not shown: an invisible editor would overwrite hidden ids.
    bool isClosed(int column) const;
    // Tab, Shift+Tab and Shift+arrows move the open cell; other keys go to the host.
    bool moveByKey(int row, int column, const QString &key, Qt::KeyboardModifiers modifiers);
    void tabForward(int row, int column);
    void tabBackward(int row, int column);
    bool raiseCellKeyDown2(int row, int column, const QString &key);

    QList<int> ColonneVietate;
    QList<int> ColonneData;
    CellKeyDown2Handler m_keyHandler;
    CellClick2Handler m_clickHandler;
    bool m_opened = false;
};
