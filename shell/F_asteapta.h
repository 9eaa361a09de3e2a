#pragma once
// The download notice: a window of its title bar alone, shown while an
// installer downloads (the download holds the program until it ends).

#include "platform/ui/form.h"

namespace vel::shell {

class Tasteapta_descarcarea : public ui::Form {
    Q_OBJECT
public:
    explicit Tasteapta_descarcarea(QWidget* parent = nullptr);
};

inline ui::FormRef<Tasteapta_descarcarea> asteapta_descarcarea;

}  // namespace vel::shell
