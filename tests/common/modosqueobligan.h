#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

/// While it lives, the thread that makes it (as root too) is bound by the files' modes: root's
/// override of them is dropped, so a read-only file cannot be opened for writing, a file without
/// read permission cannot be read and a folder without search permission cannot be entered.
class ModosQueObligan {
public:
    ModosQueObligan()
    {
        if (::syscall(SYS_capget, &m_cabecera, m_antes) != 0)
            return;
        __user_cap_data_struct ahora[2] = {m_antes[0], m_antes[1]};
        ahora[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_cambiado = ::syscall(SYS_capset, &m_cabecera, ahora) == 0;
    }
    ~ModosQueObligan()
    {
        if (m_cambiado)
            ::syscall(SYS_capset, &m_cabecera, m_antes);
    }
    ModosQueObligan(const ModosQueObligan&) = delete;
    ModosQueObligan& operator=(const ModosQueObligan&) = delete;

private:
    __user_cap_header_struct m_cabecera{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_antes[2]{};
    bool m_cambiado = false;
};
