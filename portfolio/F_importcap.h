#pragma once
// The copy dialogs of the portfolio ("Selectare anistudii"): the user picks a
// class and one of its students who has a portfolio, and OK replaces the
// chapters of the open portfolio with copies of that student's. One dialog
// class given its chapters: Timportcap all four, Timportcap2 … Timportcap5
// one each.

#include <QList>

#include "formbase/student_picker.h"

namespace vel::port {

class Timportcap : public forms::StudentPicker {
    Q_OBJECT
public:
    // The chapters copied, in this order (2 … 5).
    Timportcap(model::Tdm& dm, QList<int> chapters, QWidget* parent = nullptr);
    explicit Timportcap(model::Tdm& dm, QWidget* parent = nullptr) : Timportcap(dm, {2, 3, 4, 5}, parent) {}
    ~Timportcap() override;

    const QList<int>& chapters() const { return chapters_; }

    void OKBtnClick() override;

    // What the last OK did, chapter by chapter.
    QList<int> copiate() const { return copiate_; }

private:
    // Reads the source's rows, then replaces the chapter in one transaction.
    bool copyChapter(int n, const QString& sourceCnp);

    QList<int> chapters_;
    QList<int> copiate_;
};

class Timportcap2 : public Timportcap {
public:
    explicit Timportcap2(model::Tdm& dm, QWidget* parent = nullptr) : Timportcap(dm, {2}, parent) {}
};
class Timportcap3 : public Timportcap {
public:
    explicit Timportcap3(model::Tdm& dm, QWidget* parent = nullptr) : Timportcap(dm, {3}, parent) {}
};
class Timportcap4 : public Timportcap {
public:
    explicit Timportcap4(model::Tdm& dm, QWidget* parent = nullptr) : Timportcap(dm, {4}, parent) {}
};
class Timportcap5 : public Timportcap {
public:
    explicit Timportcap5(model::Tdm& dm, QWidget* parent = nullptr) : Timportcap(dm, {5}, parent) {}
};

}  // namespace vel::port
