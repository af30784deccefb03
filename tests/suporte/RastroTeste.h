#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include "suporte/NomesPrograma.h"

// The tracer (RastroNomes.cpp) as a test drives it: the acts below a folder while an object lives,
// in this process and in those it starts meanwhile. The test program links the tracer before the
// C library.
namespace nomes_programa {

// What the environment of this process says of the tracer as it started: a run of
// scripts/nomes-compartilhados traces every process, and a case's acts go to its log too.
struct AmbienteInicial {
  QByteArray registro, raiz, preload, asan, pilha, ldDebug, ldSaida;
};

inline const AmbienteInicial& Inicial() {
  static const AmbienteInicial inicial{qgetenv("TOLV_RASTRO"), qgetenv("TOLV_RASTRO_RAIZ"), qgetenv("LD_PRELOAD"),
                                       qgetenv("ASAN_OPTIONS"), qgetenv("TOLV_RASTRO_PILHA"),
                                       qgetenv("LD_DEBUG"), qgetenv("LD_DEBUG_OUTPUT")};
  return inicial;
}

// Each variable a case changes is set before the first thread: afterwards a change replaces its
// value and never moves the environment that another thread may be reading.
[[maybe_unused]] inline const bool kAmbientePronto = [] {
  Inicial();
  for (const char* v : {"TOLV_RASTRO", "TOLV_RASTRO_RAIZ", "LD_PRELOAD", "ASAN_OPTIONS", "TOLV_RASTRO_PILHA", "LD_DEBUG",
                        "LD_DEBUG_OUTPUT"})
    if (!qEnvironmentVariableIsSet(v)) qputenv(v, QByteArray());
  return true;
}();

using DefineRastro = void (*)(const char* registro, const char* pasta);

inline DefineRastro Rastreador() {
  static const auto f = reinterpret_cast<DefineRastro>(dlsym(RTLD_DEFAULT, "tolv_rastro"));
  return f;
}

// The tracer's library file, as this process loaded it.
inline QByteArray BibliotecaRastro() {
  Dl_info info{};
  if (!Rastreador() || !dladdr(reinterpret_cast<const void*>(Rastreador()), &info) || !info.dli_fname) return {};
  return info.dli_fname;
}

// The acts below `pasta` while it lives, of this process and of the processes started meanwhile,
// which find the library, the log and the folder in their environment (the sanitizers' runtime
// told to accept a library loaded before it).
class Rastro {
 public:
  explicit Rastro(const QString& pasta) : m_registro(m_dir.path() + QStringLiteral("/atos")) {
    if (!Rastreador()) {
      ADD_FAILURE() << "o rastreador não está carregado neste programa";
      return;
    }
    const AmbienteInicial& a = Inicial();
    const QByteArray registro = QFile::encodeName(m_registro), raiz = QFile::encodeName(pasta);
    qputenv("TOLV_RASTRO", registro);
    qputenv("TOLV_RASTRO_RAIZ", raiz);
    qputenv("LD_PRELOAD", a.preload.isEmpty() ? BibliotecaRastro() : BibliotecaRastro() + ':' + a.preload);
    qputenv("ASAN_OPTIONS",
            a.asan.isEmpty() ? QByteArray("verify_asan_link_order=0") : a.asan + ":verify_asan_link_order=0");
    // With the main programs' frames, which tell the source file of each act; and the loader's
    // searches of the processes started meanwhile (their "trying file=" lines).
    qputenv("TOLV_RASTRO_PILHA", "1");
    qputenv("LD_DEBUG", "libs");
    qputenv("LD_DEBUG_OUTPUT", QFile::encodeName(m_dir.path() + QStringLiteral("/carregador")));
    if (const auto pilha = reinterpret_cast<void (*)()>(dlsym(RTLD_DEFAULT, "tolv_rastro_pilha"))) pilha();
    Rastreador()(registro.constData(), raiz.constData());
  }
  ~Rastro() { Para(); }
  Rastro(const Rastro&) = delete;
  Rastro& operator=(const Rastro&) = delete;

  // Stops writing down; what was.
  QList<Ato> Atos() {
    Para();
    QList<Ato> atos = nomes_programa::LeAtos(m_registro);
    for (const QString& arquivo : QDir(m_dir.path()).entryList({QStringLiteral("carregador.*")}, QDir::Files))
      atos << nomes_programa::LeBuscasCarregador(m_dir.path() + u'/' + arquivo);
    return atos;
  }
  QString Registro() const { return m_registro; }

 private:
  void Para() {
    if (!m_ativo || !Rastreador()) return;
    m_ativo = false;
    const AmbienteInicial& a = Inicial();
    Rastreador()(a.registro.constData(), a.raiz.constData());
    qputenv("TOLV_RASTRO", a.registro);
    qputenv("TOLV_RASTRO_RAIZ", a.raiz);
    qputenv("LD_PRELOAD", a.preload);
    qputenv("ASAN_OPTIONS", a.asan);
    qputenv("TOLV_RASTRO_PILHA", a.pilha);
    qputenv("LD_DEBUG", a.ldDebug);
    qputenv("LD_DEBUG_OUTPUT", a.ldSaida);
    if (a.registro.isEmpty()) return;
    QFile de(m_registro), para(QFile::decodeName(a.registro));
    if (de.open(QIODevice::ReadOnly) && para.open(QIODevice::Append)) para.write(de.readAll());
  }

  QTemporaryDir m_dir;  // outside the folder traced
  QString m_registro;
  bool m_ativo = true;
};

}  // namespace nomes_programa
