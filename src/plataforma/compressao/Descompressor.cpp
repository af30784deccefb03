/*
 * Opens a ZIP archive, checks its whole central directory, then extracts each entry into an open
 * folder in blocks, checking size and CRC-32 as it writes. Impl::abre opens the archive, reading
 * it through a descriptor when it lies below the program folder. Impl::lista fills the entry list
 * and refuses the archive on any bad name, duplicate or encrypted entry. Le stops there, while
 * Descomprimir goes on to check the folder and its free space before creating any file. Every
 * created path is recorded, so a failure or cancel removes them all, and one process-wide function
 * set by DefineEspacoLivre can supply the free space.
 */
#include "plataforma/compressao/Descompressor.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include <fcntl.h>

#include "plataforma/compressao/MotivoZip.h"
#include "plataforma/sistema/AberturaSegura.h"
#include "plataforma/sistema/ErroSistema.h"
#include "plataforma/sistema/PastaSegura.h"
#include "plataforma/sistema/Pastas.h"

namespace compressao {

namespace {

// One mebibyte: the unit of the free-space message and the upper bound of the read buffer.
constexpr int64_t kMega = int64_t(1) << 20;

// Closes the archive however the reading ends.
struct Arquivo {
  zip_t* za = nullptr;
  // zip_discard frees the archive without writing anything back, so reading never changes it, on
  // every return path.
  ~Arquivo() {
    if (za) zip_discard(za);
  }
};

struct ArquivoInterno {
  zip_file_t* zf = nullptr;
  // Closes an entry opened with zip_fopen_index on every return from the extraction loop,
  // including the early failure returns.
  ~ArquivoInterno() {
    if (zf) zip_fclose(zf);
  }
};

// The one free-space source shared by every Descompressor; while it is empty, Descomprimir asks
// the open folder itself.
Descompressor::EspacoLivre& Espaco() {
  static Descompressor::EspacoLivre espaco;
  return espaco;
}

}  // namespace

struct Descompressor::Impl {
  std::vector<Entrada> entradas;
  QStringList extraidos;
  QString erro;
  // Set by Cancela or by a progress callback that raises; cleared at the start of each
  // Descomprimir and checked before each block is read.
  bool cancelar = false;

  bool abre(const QString& arquivo, Arquivo& a) {
    int codigo = 0;
    if (Pastas::abaixoDoPrograma(arquivo)) {
      // Below the program folder (the default CopSeg) any user may put a link under the name: the
      // archive is read from its folder's descriptor, never through one.
      AberturaSegura::Abertura aberto = AberturaSegura::AbreLeitura(arquivo);
      if (!aberto.aberto()) {
        erro = QStringLiteral("O arquivo %1 não é uma cópia de segurança válida: %2")
                   .arg(QDir::toNativeSeparators(arquivo), aberto.Texto());
        return false;
      }
      a.za = zip_fdopen(aberto.arquivo.fd(), ZIP_CHECKCONS, &codigo);
      // zip_fdopen takes over the descriptor only when it succeeds, so solta() gives it up just
      // then; on failure the Abertura still owns it and closes it.
      if (a.za) aberto.arquivo.solta();
    } else {
      // Elsewhere libzip opens the path itself; ZIP_CHECKCONS has it check the archive's
      // consistency when opening it.
      a.za = zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &codigo);
    }
    if (!a.za) {
      zip_error_t e;
      zip_error_init_with_code(&e, codigo);
      erro = QStringLiteral("O arquivo %1 não é uma cópia de segurança válida: %2")
                 .arg(QDir::toNativeSeparators(arquivo), MotivoZip(&e));
      zip_error_fini(&e);
      return false;
    }
    return true;
  }

  // Rebuilds entradas from scratch; when an entry is refused it returns false with entradas
  // holding only the entries before it.
  bool lista(zip_t* za) {
    entradas.clear();
    const zip_int64_t n = zip_get_num_entries(za, 0);
    QSet<QString> nomes;
    for (zip_int64_t i = 0; i < n; ++i) {
      zip_stat_t st;
      zip_stat_init(&st);
      // Name, size and CRC are all needed later: the name becomes the file, the size feeds the
      // space check and the overrun test, the CRC the final comparison.
      if (zip_stat_index(za, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
          !(st.valid & ZIP_STAT_SIZE) || !(st.valid & ZIP_STAT_CRC)) {
        erro = QStringLiteral("A cópia de segurança está danificada: %1").arg(MotivoZip(za));
        return false;
      }
      const QString nome = QString::fromUtf8(st.name);
      if (!NomeSeguro(nome)) {
        erro = QStringLiteral("A cópia de segurança contém um nome de arquivo não permitido: \"%1\".").arg(nome);
        return false;
      }
      // Names are compared upper-cased, so "Base.dat" and "BASE.DAT" count as one name and the
      // archive is refused.
      if (nomes.contains(nome.toUpper())) {
        erro = QStringLiteral("A cópia de segurança contém o arquivo %1 mais de uma vez.").arg(nome);
        return false;
      }
      // The encryption method is judged only when libzip marks it valid.
      if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) {
        erro = QStringLiteral("A cópia de segurança contém um arquivo cifrado: %1.").arg(nome);
        return false;
      }
      nomes.insert(nome.toUpper());
      entradas.push_back({nome, int64_t(st.size), uint32_t(st.crc)});
    }
    return true;
  }
};

Descompressor::Descompressor() : m(std::make_unique<Impl>()) {}

// Replaces the shared source for every instance; moving in an empty function restores the default.
void Descompressor::DefineEspacoLivre(EspacoLivre espaco) { Espaco() = std::move(espaco); }

Descompressor::~Descompressor() = default;

bool Descompressor::NomeSeguro(const QString& nome) {
  // Any ".." inside the name is refused, so both "../x" and "a..b" fail; 256 or more UTF-16 units
  // fail on length alone.
  if (nome.isEmpty() || nome.size() > 255 || nome.contains(QStringLiteral(".."))) return false;
  for (const QChar c : nome)
    if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
  return true;
}

bool Descompressor::Le(const QString& arquivo) {
  m->erro.clear();
  Arquivo a;
  // Only the entry list outlives this call: the archive is discarded when `a` goes out of scope.
  return m->abre(arquivo, a) && m->lista(a.za);
}

const std::vector<Entrada>& Descompressor::Entradas() const { return m->entradas; }

void Descompressor::Cancela() { m->cancelar = true; }

const QString& Descompressor::Erro() const { return m->erro; }

const QStringList& Descompressor::Extraidos() const { return m->extraidos; }

Resultado Descompressor::Descomprimir(const QString& arquivo, const QString& pasta, const Progresso& progresso) {
  // The folder is opened from its path here; an open that fails is reported by the overload
  // through Aberta().
  return Descomprimir(arquivo, PastaSegura(pasta), progresso);
}

Resultado Descompressor::Descomprimir(const QString& arquivo, const PastaSegura& destinos, const Progresso& progresso) {
  m->erro.clear();
  m->extraidos.clear();
  // Cleared here so that a Cancela from before this call does not stop it.
  m->cancelar = false;
  Arquivo a;
  if (!m->abre(arquivo, a) || !m->lista(a.za)) return Falhou;

  const QString pasta = destinos.Caminho();
  int64_t total = 0;
  for (const Entrada& e : m->entradas) total += e.tamanho;
  if (!destinos.Aberta()) {
    // A missing folder gets its own sentence; any other refusal gives the system's explanation.
    m->erro = destinos.Situacao().codigo == ENOENT
                  ? QStringLiteral("A pasta %1 não existe.").arg(QDir::toNativeSeparators(pasta))
                  : QStringLiteral("Não foi possível usar a pasta %1: %2")
                        .arg(QDir::toNativeSeparators(pasta), destinos.Situacao().Explicacao());
    return Falhou;
  }
  // A source set by DefineEspacoLivre gets the folder's path; the default asks the open folder.
  const int64_t livre = Espaco() ? Espaco()(pasta) : destinos.EspacoLivre();
  if (livre < total) {
    m->erro = QStringLiteral("Não há espaço livre suficiente em %1 para descompactar a cópia de segurança: são "
                             "necessários %2 MB e há %3 MB livres.")
                  .arg(QDir::toNativeSeparators(pasta))
                  .arg((total + kMega - 1) / kMega)
                  .arg(std::max<int64_t>(0, livre) / kMega);
    return Falhou;
  }

  QStringList escritos;
  // Removes by base name through the open folder, and only the files this call created.
  auto desfaz = [&escritos, &destinos] {
    for (const QString& caminho : escritos) destinos.Remove(PastaSegura::NomeDe(caminho));
  };
  // Blocks of about 1/256 of the work: progress by the percent, a cancel felt at once.
  std::vector<char> buffer(static_cast<size_t>(std::clamp<int64_t>(total / 256, int64_t(16) << 10, kMega)));
  // Bytes written over all entries; with blocks of total/256 bounded to 16 KiB..1 MiB, a 100 MiB
  // archive reads in 400 KiB blocks, about 256 in all.
  int64_t feitos = 0;
  // Starts at -1 so that the first avisa always reports, even 0.
  int percentual = -1;
  auto avisa = [&] {
    // An archive with no bytes counts as done: 100%.
    const int p = total > 0 ? int(std::min<int64_t>(100, feitos * 100 / total)) : 100;
    if (p == percentual || !progresso) return;
    percentual = p;
    try {
      progresso(p);
    } catch (...) {
      // A callback that raises stops the extraction as a failure, with nothing left behind.
      m->cancelar = true;
      m->erro = QStringLiteral("Erro inesperado durante a descompressão.");
    }
  };
  // Reports 0% before the first entry, or 100% at once when every entry is empty.
  avisa();
  for (zip_uint64_t i = 0; i < m->entradas.size(); ++i) {
    const Entrada& e = m->entradas[i];
    const QString destino = destinos.Caminho(e.nome);
    // Per the class's contract, a file already present under this name must make this open fail
    // rather than be overwritten.
    AberturaSegura::Abertura criado = destinos.Abre(e.nome, O_WRONLY, AberturaSegura::Criacao::Sempre);
    QFile saida;
    // QFile takes the descriptor with AutoCloseHandle; after that the Abertura gives it up (solta)
    // so it is closed only once.
    if (!criado.aberto() || !saida.open(criado.arquivo.fd(), QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
      // The file just created is not yet in escritos, so it is removed here by hand.
      if (criado.aberto()) destinos.Remove(e.nome);
      m->erro = QStringLiteral("Não foi possível criar o arquivo %1: %2")
                    .arg(QDir::toNativeSeparators(destino),
                         criado.aberto() ? ErroSistema::MotivoArquivo(saida, 0) : criado.Texto());
      desfaz();
      return Falhou;
    }
    criado.arquivo.solta();
    // Recorded before any reading, so every later failure or cancel removes this file too.
    escritos << destino;
    ArquivoInterno interno;
    interno.zf = zip_fopen_index(a.za, i, 0);
    if (!interno.zf) {
      m->erro = QStringLiteral("Não foi possível ler %1 da cópia de segurança: %2").arg(e.nome, MotivoZip(a.za));
      desfaz();
      return Falhou;
    }
    uLong crc = crc32(0L, Z_NULL, 0);
    int64_t escrito = 0;
    for (;;) {
      if (m->cancelar) {
        desfaz();
        // A callback that raised left an error, which makes the stop a failure; a plain Cancela
        // leaves none and gives Cancelado.
        return m->erro.isEmpty() ? Cancelado : Falhou;
      }
      const zip_int64_t n = zip_fread(interno.zf, buffer.data(), zip_uint64_t(buffer.size()));
      if (n < 0) {
        m->erro = QStringLiteral("A cópia de segurança está danificada (%1): %2").arg(e.nome, MotivoZip(interno.zf));
        desfaz();
        return Falhou;
      }
      if (n == 0) break;
      // An entry that holds more than it declares would overrun the space checked above.
      if (escrito + n > e.tamanho) {
        m->erro = QStringLiteral("A cópia de segurança está danificada: %1 é maior do que o declarado.").arg(e.nome);
        desfaz();
        return Falhou;
      }
      errno = 0;
      if (saida.write(buffer.data(), n) != n) {
        m->erro = QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                      .arg(QDir::toNativeSeparators(destino), ErroSistema::MotivoArquivo(saida, errno));
        desfaz();
        return Falhou;
      }
      crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer.data()), uInt(n));
      escrito += n;
      feitos += n;
      avisa();
    }
    // An entry shorter than it declared, or whose CRC differs from the central directory's, ends
    // here.
    if (escrito != e.tamanho || uint32_t(crc) != e.crc) {
      m->erro = QStringLiteral("A cópia de segurança está danificada: o conteúdo de %1 não confere.").arg(e.nome);
      desfaz();
      return Falhou;
    }
    errno = 0;
    // Flush first, then close; a close error shows only through error() after close().
    if (!saida.flush() || (saida.close(), saida.error() != QFileDevice::NoError)) {
      m->erro = QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                    .arg(QDir::toNativeSeparators(destino), ErroSistema::MotivoArquivo(saida, errno));
      desfaz();
      return Falhou;
    }
  }
  // Forces the last report to 100%; when it already reached 100, no second call is made.
  feitos = total;
  avisa();
  // Set only on success, so after a failure or cancel Extraidos is the empty list cleared at the
  // start.
  m->extraidos = escritos;
  return Concluido;
}

}  // namespace compressao
