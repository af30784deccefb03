/*
 * Holds the shared fixture and helpers for the health-plan editor tests. ComEditor opens a
 * TfrmPlanoSaude in a window of its own, next to a spare line edit, and uses ServicosEditor hooks
 * to record whether an edit was flagged invalid and which tree node was selected. Tests seed rows
 * straight into the tables with Semeia, then build the page with Abre. They then drive it with
 * Foca, Digita and Clica, which let queued events run. Cpf and Cnpj complete a base number with
 * its computed check digits.
 */
#pragma once

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

#include "SecoesTeste.h"
#include "controles/TErroEdit.h"
#include "controles/TTolvButton.h"
#include "controles/TTolvEdit.h"
#include "nucleo/valores/Cnpj.h"
#include "nucleo/valores/Cpf.h"
#include "secoes/gui/ServicosEditor.h"
#include "secoes/gui/TGradeDependentes.h"
#include "secoes/gui/TfrmPlanoSaude.h"
#include "suporte/JanelaAtiva.h"

namespace plano_saude_teste {

// Appends the check digits TCpf computes for the base, giving a full CPF; Cnpj does the same with
// TCnpj.
inline QString Cpf(const char* base) { return QString::fromLatin1(base) + TCpf::CalculaDVCpf(QString::fromLatin1(base)); }
inline QString Cnpj(const char* base) {
  return QString::fromLatin1(base) + TCnpj::CalculaDVCnpj(QString::fromLatin1(base));
}

// The health-plan editor of an open declaration, in an active window of its own; the invalid-edit
// flag and the tree's node selection are recorded.
class ComEditor : public secoes_teste::ComDeclaracaoAberta {
 protected:
  void SetUp() override {
    ComDeclaracaoAberta::SetUp();
    // Clears the error-edit state, which is reached through static calls, before a page exists.
    TErroEdit::RetiraErro();
    // Both hooks capture this, so TearDown must reset them before the fixture goes away.
    ServicosEditor::DefineEdicaoInvalida([this](bool invalida) { m_invalida = invalida; });
    ServicosEditor::DefineSelecionaNo([this](int no) { m_no = no; });
  }
  void TearDown() override {
    // The page is finalized while its window still exists; resetting m_janela then deletes the
    // page and m_fora, which have it as their Qt parent.
    if (m_pagina) m_pagina->Finaliza();
    m_janela.reset();
    ServicosEditor::DefineEdicaoInvalida({});
    ServicosEditor::DefineSelecionaNo({});
    ComDeclaracaoAberta::TearDown();
  }

  // Made once the fixture's rows are in the database.
  TfrmPlanoSaude& Abre() {
    // m_janela owns the page and the line edit through Qt parenting, so the fixture never deletes
    // either raw pointer.
    m_janela = std::make_unique<QWidget>();
    m_janela->resize(900, 640);
    auto* layout = new QVBoxLayout(m_janela.get());
    // Somewhere else to put the focus, outside the page.
    m_fora = new QLineEdit(m_janela.get());
    m_fora->setObjectName(QStringLiteral("fora"));
    layout->addWidget(m_fora);
    m_pagina = new TfrmPlanoSaude(m_janela.get());
    layout->addWidget(m_pagina);
    TContextoPagina contexto;
    contexto.declaracao = &m_tolv;
    contexto.janelaPrincipal = m_janela.get();
    m_pagina->Inicializa(contexto);
    // Focus checks through QApplication::focusWidget need an active window, so a failed activation
    // is reported.
    EXPECT_TRUE(AtivaJanela(m_janela.get()));
    return *m_pagina;
  }

  template <typename T = QWidget>
  T* W(const char* nome) const {
    T* w = m_pagina->findChild<T*>(QString::fromLatin1(nome));
    EXPECT_NE(w, nullptr) << nome;
    return w;
  }
  TTolvEdit* E(const char* nome) const { return W<TTolvEdit>(nome); }
  QString Contador(const char* nome) const { return W<QLabel>(nome)->text(); }

  // Puts the focus on a control and lets the deferred moves run.
  static void Foca(QWidget* w) {
    w->setFocus(Qt::OtherFocusReason);
    Espera();
  }
  static void Espera() {
    // Three passes let events posted while earlier events were handled also run.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }
  static void Digita(QWidget* w, const QString& texto) {
    Foca(w);
    QTest::keyClicks(w, texto);
  }
  static void Clica(QWidget* botao) {
    QTest::mouseClick(botao, Qt::LeftButton);
    Espera();
  }
  QWidget* Focado() const { return QApplication::focusWidget(); }

  // An operator, two holders and two dependants of the first, stored straight in the tables.
  // One script and one read: each connection of its own loads the database again.
  void Semeia() {
    // Subselects that find each row by its stored number: twelve digits for the operators, nine
    // for the people.
    const QString op1 = QStringLiteral("(SELECT TPO_ID FROM TB_PS_OPERADORA WHERE TPO_NR_PF_PJ = '112223330001')");
    const QString op2 = QStringLiteral("(SELECT TPO_ID FROM TB_PS_OPERADORA WHERE TPO_NR_PF_PJ = '334445550001')");
    const QString ana = QStringLiteral("(SELECT TPT_ID FROM TB_PS_TITULAR WHERE TPT_NR_PF_PJ = '529982247')");
    const QString bruno = QStringLiteral("(SELECT TPT_ID FROM TB_PS_TITULAR WHERE TPT_NR_PF_PJ = '111444777')");
    const QString carla = QStringLiteral("(SELECT TPD_ID FROM TB_PS_DEPENDENTE WHERE TPD_NR_PF_PJ = '123456789')");
    // Each procedure takes the kind and the stored number, then the other fields, with the name
    // last; Diego gets a null kind, number and date.
    Roda(QStringList{
        QStringLiteral("EXECUTE PROCEDURE INCLUI_PS_OPERADORA('2', '112223330001', '123455', 'SAUDE BOA LTDA')"),
        QStringLiteral("EXECUTE PROCEDURE INCLUI_PS_OPERADORA('2', '334445550001', '000060', 'VIDA PLENA SA')"),
        QStringLiteral("EXECUTE PROCEDURE INCLUI_PS_TITULAR(%1, '1', '529982247', 1000, 'ANA SOUZA')").arg(op1),
        QStringLiteral("EXECUTE PROCEDURE INCLUI_PS_TITULAR(%1, '1', '111444777', 2000, 'BRUNO LIMA')").arg(op1),
        QStringLiteral("EXECUTE PROCEDURE INCLUI_PS_DEPENDENTE(%1, '1', '123456789', '04', '20100315', 300, 'CARLA SOUZA')")
            .arg(ana),
        QStringLiteral("EXECUTE PROCEDURE INCLUI_PS_DEPENDENTE(%1, NULL, NULL, '03', NULL, 150.25, 'DIEGO SOUZA')").arg(ana)}
             .join(QStringLiteral(";\n")));
    // All five ids come in one row of RDB$DATABASE, joined by spaces; a missing row makes the
    // whole concatenation null.
    const QStringList ids =
        Le(QStringLiteral("SELECT %1 || ' ' || %2 || ' ' || %3 || ' ' || %4 || ' ' || %5 FROM RDB$DATABASE")
               .arg(op1, op2, ana, bruno, carla))
            .split(u' ');
    // ASSERT here leaves only Semeia, and the ids stay 0.
    ASSERT_EQ(ids.size(), 5) << ids.join(u' ').toStdString();
    m_op1 = ids[0].toInt();
    m_op2 = ids[1].toInt();
    m_ana = ids[2].toInt();
    m_bruno = ids[3].toInt();
    m_carla = ids[4].toInt();
  }
  int Conta(const char* tabela) const {
    return Le(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabela)).toInt();
  }

  std::unique_ptr<QWidget> m_janela;
  QLineEdit* m_fora = nullptr;
  TfrmPlanoSaude* m_pagina = nullptr;
  bool m_invalida = false;
  int m_no = 0;
  // Ids read back by Semeia; m_op2 has no holders.
  int m_op1 = 0, m_op2 = 0, m_ana = 0, m_bruno = 0, m_carla = 0;
};

}  // namespace plano_saude_teste
